// Tables of the line predicates: comments, imports, class names, identifiers, aliases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/ast/alias_list.hpp"
#include "engines/ast/line_predicates.hpp"

namespace tolvane::ast {
namespace {

// One line and whether is_comment_line should call it a comment.
struct comment_case {
    const char* line;
    bool comment;
};

TEST(line_predicates, comment_lines) {
    const comment_case cases[] = {
        {"// x", true}, {"#include <a>", true}, {"#[test]", true}, {"/* a */ x", true}, {"* item", true},
        {"*", true},    {"/ x", false},         {"x // y", false}, {"", false},         {"\xEF\xBB\xBF// bom", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_comment_line(c.line), c.comment) << c.line;
}

// One line, the SDK name looked for, and whether is_import_line should accept the pair.
struct import_case {
    const char* line;
    const char* sdk;
    bool import;
};

TEST(line_predicates, import_lines) {
    // The cases show the accepted forms: "import " followed by the name, "from" with the name
    // quoted, "from" with the name followed by a blank or a dot, and require with the name quoted
    // in either quote. The match is on raw text, so a trailing underscore still passes after
    // "import" but not after "from".
    const import_case cases[] = {
        {"import OpenAI from 'openai';", "openai", true},
        {"import x from \"openai\"", "openai", true},
        {"const s = require('stripe')", "stripe", true},
        {"const s = require(\"stripe\")", "stripe", true},
        {"const s = require('stripe/lib')", "stripe", false},
        {"import openai_tools", "openai", true},  // only the text is looked at
        {"# import openai", "openai", true},
        {"from openai import OpenAI", "openai", true},
        {"from openai.types import X", "openai", true},
        {"from openai_x import Y", "openai", false},
        {"import{ Stripe } from 'stripe'", "stripe", true},
        {"importstripe", "stripe", false},
        {"x = openai", "openai", false},
        {"import Stripe", "stripe", false},  // case-sensitive
        {"import x", "", true},              // the empty name forms "import "
        {"from '' x", "", true},
        {"nothing here", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_import_line(c.line, c.sdk), c.import) << c.line << " / " << c.sdk;
    }
}

// One SDK name and the class name sdk_class_name should derive from it.
struct class_case {
    const char* sdk;
    const char* class_name;
};

TEST(line_predicates, class_names) {
    // The cases show the rule: a scope before the last slash is dropped, anything from a hyphen on
    // is dropped, and the first character is upper-cased. A trailing slash or a leading hyphen
    // leaves the name empty. The two-letter result of the first non-ASCII case shows a full case
    // mapping.
    const class_case cases[] = {
        {"openai", "Openai"},
        {"stripe", "Stripe"},
        {"@stripe/stripe-node", "Stripe"},
        {"@openai/openai", "Openai"},
        {"@anthropic-ai/sdk", "Sdk"},
        {"@octokit/rest", "Rest"},
        {"octokit", "Octokit"},
        {"PyGithub", "PyGithub"},
        {"@scope/pkg-name", "Pkg"},
        {"@scope", "Scope"},
        {"pkg/", ""},
        {"", ""},
        {"-x", ""},
        {"@@a", "A"},
        {"\xC3\x9F"
         "eta",
         "SSeta"},  // full mapping
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
        {"9lives", "9lives"},
    };
    for (const auto& c : cases) EXPECT_EQ(sdk_class_name(c.sdk), c.class_name) << c.sdk;
}

// One text and whether is_identifier should accept it.
struct identifier_case {
    const char* text;
    bool identifier;
};

TEST(line_predicates, identifiers) {
    // The first character may be a letter, "_", "$" or a non-ASCII letter. Later characters may
    // also be digits, including Nd, Nl and No characters. A blank, hyphen, dot or colon anywhere
    // rejects the text.
    const identifier_case cases[] = {
        {"client", true},
        {"_c", true},
        {"$", true},
        {"a1$_", true},
        {"\xC3\xA9"
         "client",
         true},
        {"x\xD9\xA3", true},      // Arabic-Indic digit (Nd)
        {"x\xE2\x85\xA0", true},  // Roman numeral one (Nl)
        {"x\xC2\xB2", true},      // superscript two (No)
        {"", false},
        {"1a", false},
        {"s: Stripe", false},
        {"a b", false},
        {"a-b", false},
        {"a.b", false},
        {"\xD9\xA3x", false},  // a digit first
        {"ai  # client", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_identifier(c.text), c.identifier) << c.text;
}

// A line, an SDK name, and the aliases collect_aliases should record from that line, in order.
struct binding_case {
    const char* line;  // trimmed
    const char* sdk;
    std::vector<SdkAlias> aliases;
};

TEST(alias_forms, bindings_of_one_line) {
    // The JavaScript forms bind an identifier through "new" with exactly one blank and a run equal
    // to the class name, or through require with the exact SDK name. The Python form "import sdk
    // as alias" is only tried when the SDK name is itself an identifier.
    const binding_case cases[] = {
        {"const client = new Stripe(apiConfig);", "stripe", {{"client", "stripe"}}},
        {"let c =   new Stripe()", "stripe", {{"c", "stripe"}}},
        {"var c=new Stripe", "stripe", {{"c", "stripe"}}},
        {"const c = new StripeClient()", "stripe", {}},  // the run must equal the name
        {"const c = new  Stripe()", "stripe", {}},       // exactly one blank after new
        {"const c = Stripe()", "stripe", {}},
        {"let s: Stripe = new Stripe(k)", "stripe", {}},  // left part is no identifier
        {"const stripe = require('stripe');", "stripe", {{"stripe", "stripe"}}},
        {"const s = require(\"stripe\")", "stripe", {{"s", "stripe"}}},
        {"const s = require('stripe\")", "stripe", {{"s", "stripe"}}},  // either quote closes
        {"const s = require(\"stripe')", "stripe", {{"s", "stripe"}}},
        {"const s = require(`stripe`)", "stripe", {}},
        {"const s = require('stripe-node')", "stripe", {}},
        {"const s = require('stripe", "stripe", {}},
        {"constant s = require('stripe')", "stripe", {}},
        {"const s == require('stripe')", "stripe", {}},  // right part "= require(..." after the first "="
        {"import openai as oa", "openai", {{"oa", "openai"}}},
        {"import  openai  as oa ", "openai", {{"oa", "openai"}}},
        {"import openai as ai  # client", "openai", {}},
        {"import openai.types as t", "openai", {}},
        {"import @x/y as z", "@x/y", {}},                     // not an identifier: no Python form
        {"const c = new (make)()", "pkg/", {{"c", "pkg/"}}},  // empty class name, empty run
        {"const \xC3\xA9"
         "client = require('stripe')",
         "stripe",
         {{"\xC3\xA9"
           "client",
           "stripe"}}},
    };
    for (const auto& c : cases) {
        alias_list aliases;
        // The class name and the identifier flag are derived here just as the predicates above
        // compute them.
        collect_aliases(c.line, c.sdk, sdk_class_name(c.sdk), is_identifier(c.sdk), aliases);
        EXPECT_EQ(aliases.entries(), c.aliases) << c.line;
    }
}

TEST(alias_forms, record_alias_keeps_order_and_refuses_repeats) {
    // record_alias keeps first-insertion order, drops only exact alias and SDK repeats, and
    // refuses an empty or non-identifier alias.
    alias_list aliases;
    aliases.record_alias("client", "stripe");
    aliases.record_alias("client", "openai");  // same alias, other SDK: kept
    aliases.record_alias("client", "stripe");  // repeat: dropped
    aliases.record_alias("not valid", "stripe");
    aliases.record_alias("", "stripe");
    aliases.record_alias("other", "stripe");
    const std::vector<SdkAlias> expected{{"client", "stripe"}, {"client", "openai"}, {"other", "stripe"}};
    EXPECT_EQ(aliases.entries(), expected);
}

}  // namespace
}  // namespace tolvane::ast
