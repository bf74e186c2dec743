// The call-site rules over whole file texts: every record with its line, column and kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/ast/alias_call_finder.hpp"
#include "engines/ast/file_rules.hpp"

namespace tolvane::ast {
namespace {

// One record as "line:column Kind pattern" with " via alias" for alias calls.
std::string show(const Callsite& c) {
    std::string s = std::to_string(c.line_number) + ":" + std::to_string(c.column) + " " +
                    std::string(callsite_kind_name(c.kind)) + " " + c.matched_pattern;
    if (c.alias) s += " via " + *c.alias;
    return s;
}

std::vector<std::string> scan(const ScanConfig& config, std::string_view text) {
    const file_rules rules(config);
    std::vector<Callsite> records;
    rules.apply(text, records);
    std::vector<std::string> shown;
    for (const auto& r : records) shown.push_back(show(r));
    return shown;
}

const std::string url = "api.stripe.com";

ScanConfig stripe_config() { return ScanConfig{{"stripe"}, {url}, {"charges.create"}, {}}; }

struct rule_case {
    const char* name;
    std::string text;
    std::vector<std::string> records;
};

void PrintTo(const rule_case& c, std::ostream* os) { *os << c.name; }

class StripeRules : public ::testing::TestWithParam<rule_case> {};

TEST_P(StripeRules, Records) {
    const auto& c = GetParam();
    EXPECT_EQ(scan(stripe_config(), c.text), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StripeRules,
    ::testing::Values(
        rule_case{"construction_binds_and_names_the_type",
                  "const client = new Stripe(apiConfig);\n",
                  {"1:20 TypeReference Stripe"}},
        rule_case{"pattern_through_alias_is_a_direct_call",
                  "const client = new Stripe(apiConfig);\nclient.charges.create({amount: 1})\n",
                  {"1:20 TypeReference Stripe", "2:8 MethodCall charges.create"}},
        rule_case{"alias_call",
                  "const client = new Stripe(apiConfig);\nclient.refunds.create(x)\n",
                  {"1:20 TypeReference Stripe", "2:1 MethodCall stripe via client"}},
        rule_case{"require_binds_the_name_itself_which_is_never_used",
                  "const stripe = require('stripe');\nstripe.refunds.create(x)\n",
                  {"1:7 Import stripe"}},
        rule_case{"annotated_declaration_binds_nothing",
                  "let s: Stripe = new Stripe(k)\ns.refunds.create()\n",
                  {"1:8 TypeReference Stripe"}},
        rule_case{"url_in_a_comment_counts", "// see " + url + "\n", {"1:8 UrlReference " + url}},
        rule_case{"pattern_in_a_comment_does_not", "// stripe.charges.create()\n", {}},
        rule_case{"indented_python_comment_is_an_import_line", "  # import stripe\n", {"1:12 Import stripe"}},
        rule_case{"alias_after_a_letter_is_no_call",
                  "const client = new Stripe();\nmyclient.refunds.create()\n",
                  {"1:20 TypeReference Stripe"}},
        rule_case{"alias_after_a_full_stop_is_a_call",
                  "const client = new Stripe();\nx.client.refunds.create()\n",
                  {"1:20 TypeReference Stripe", "2:3 MethodCall stripe via client"}},
        rule_case{"alias_bound_later_in_the_file",
                  "a\nb\nclient.refunds.list()\nc\nconst client = new Stripe()\n",
                  {"3:1 MethodCall stripe via client", "5:20 TypeReference Stripe"}},
        rule_case{"columns_count_bytes",
                  "const s = '\xC3\xA9'; client.charges.create()\n",
                  {"1:24 MethodCall charges.create"}},
        rule_case{"crlf_lines", "x\r\nstripe.charges.create()\r\n", {"2:8 MethodCall charges.create"}},
        rule_case{"every_rule_on_one_line",
                  "import Stripe from 'stripe'; charges.create('https://" + url + "')\n",
                  {"1:21 Import stripe", "1:30 MethodCall charges.create", "1:54 UrlReference " + url}},
        rule_case{"first_occurrence_only", "Stripe Stripe charges.create charges.create\n",
                  {"1:15 MethodCall charges.create", "1:1 TypeReference Stripe"}},
        rule_case{"bom_hides_a_comment", "\xEF\xBB\xBF// Stripe\n// Stripe\n", {"1:7 TypeReference Stripe"}},
        rule_case{"block_comment_lines", "/* Stripe\n * Stripe\n */ x\n", {}},
        rule_case{"last_line_without_feed", "a\n  new Stripe()", {"2:7 TypeReference Stripe"}},
        rule_case{"lone_carriage_return_stays", "x\rStripe\r\n\r", {"1:3 TypeReference Stripe"}},
        rule_case{"import_line_of_the_sdk_has_no_type_reference",
                  "import { Stripe } from 'stripe'\n",
                  {"1:25 Import stripe"}},
        rule_case{"import_line_takes_no_alias_call",
                  "const client = new Stripe()\nclient.x(require('stripe'))\n",
                  {"1:20 TypeReference Stripe", "2:19 Import stripe"}},
        rule_case{"comment_line_binds_no_alias", "// const c = new Stripe()\nc.run()\n", {}},
        rule_case{"empty_text", "", {}}, rule_case{"no_lines_hit", "nothing\nat all\n", {}}),
    [](const ::testing::TestParamInfo<rule_case>& param_info) { return std::string(param_info.param.name); });

TEST(FileRules, OpenAiExamples) {
    const ScanConfig openai{{"openai"}, {}, {}, {}};
    EXPECT_EQ(scan(openai, "const openai = new OpenAI()\n"), std::vector<std::string>{});
    EXPECT_EQ(scan(openai, "import OpenAI from 'openai';\n"), std::vector<std::string>{"1:21 Import openai"});
    EXPECT_EQ(scan(openai, "import openai as oa\n\noa.embeddings.create(x)\n"),
              (std::vector<std::string>{"1:8 Import openai", "3:1 MethodCall openai via oa"}));
}

TEST(FileRules, ImportTestIsPerSdkName) {
    const ScanConfig config{{"stripe", "@stripe/stripe-node"}, {}, {}, {}};
    EXPECT_EQ(scan(config, "import { Stripe } from '@stripe/stripe-node'\n"),
              (std::vector<std::string>{"1:25 Import @stripe/stripe-node", "1:10 TypeReference Stripe"}));
}

TEST(FileRules, EmptyTextsMatchEveryLine) {
    // An empty pattern is at column 1 of every line that is not a comment line.
    EXPECT_EQ(scan(ScanConfig{{}, {}, {""}, {}}, "a\n// b\n\nc"),
              (std::vector<std::string>{"1:1 MethodCall ", "3:1 MethodCall ", "4:1 MethodCall "}));
    // An empty class name: every line that is neither a comment nor an import line for it.
    EXPECT_EQ(scan(ScanConfig{{"pkg/"}, {}, {}, {}}, "x\n# y\nimport pkg/\n"),
              (std::vector<std::string>{"1:1 TypeReference ", "3:8 Import pkg/"}));
    EXPECT_EQ(scan(ScanConfig{{}, {""}, {}, {}}, "// a\n"), std::vector<std::string>{"1:1 UrlReference "});
}

TEST(FileRules, DuplicateEntriesYieldDuplicateRecords) {
    EXPECT_EQ(scan(ScanConfig{{}, {}, {"run", "run"}, {}}, "x.run()\n"),
              (std::vector<std::string>{"1:3 MethodCall run", "1:3 MethodCall run"}));
}

TEST(FileRules, AliasStartingWithSeveralBytes) {
    EXPECT_EQ(scan(stripe_config(), "const \xC3\xA9" "client = require('stripe')\nx\xC3\xA9" "client.run()\n"),
              std::vector<std::string>{"1:27 Import stripe"});
    // A byte of a multi-byte character before the alias is no ASCII letter.
    EXPECT_EQ(scan(stripe_config(), "const client = require('stripe')\n\xC3\xA9" "client.run()\n"),
              (std::vector<std::string>{"1:25 Import stripe", "2:3 MethodCall stripe via client"}));
}

TEST(FileRules, FirstAliasEntryWinsAndOneCallPerLine) {
    const ScanConfig config{{"stripe", "openai"}, {}, {}, {}};
    const std::string text =
        "const b = new Openai()\n"
        "const a = new Stripe()\n"
        "a.x(); b.y()\n";
    // b was bound first, so it is tried first although a stands earlier on the line.
    EXPECT_EQ(scan(config, text), (std::vector<std::string>{"1:15 TypeReference Openai", "2:15 TypeReference Stripe",
                                                            "3:8 MethodCall openai via b"}));
}

TEST(FileRules, ManyAliasesGiveTheSameRecords) {
    // More distinct aliases than the finder searches one by one: the indexed search
    // must make the same choices (insertion order wins, first accepted occurrence).
    std::string text;
    for (int i = 0; i < 20; ++i) text += "const c" + std::to_string(i) + " = require('stripe')\n";
    text += "c12.run(); xc3.run(); $c1.no(); c7.go(); \xC3\xA9" "c15.ok()\n";
    text += "c19.a.c0.b\n";
    text += "nothing.here\n";
    const auto records = scan(stripe_config(), text);
    ASSERT_EQ(records.size(), 22u);
    EXPECT_EQ(records[20], "21:33 MethodCall stripe via c7");
    EXPECT_EQ(records[21], "22:7 MethodCall stripe via c0");
}

struct finder_case {
    const char* line;
    std::vector<const char*> aliases;  // bound to "sdk" in this order
    int entry;                         // -1: none
    std::size_t position;
};

TEST(AliasCallFinder, LinearAndIndexedAgree) {
    const finder_case cases[] = {
        {"client.run()", {"client"}, 0, 0},
        {"myclient.run() client.x", {"client"}, 0, 15},
        {"a.b c.d", {"c", "a"}, 0, 4},
        {"a.b c.d", {"sdk", "a"}, 1, 0},  // an alias equal to its SDK is never used
        {"$a.x _a.x 1a.x", {"a"}, -1, 0},
        {"(a.x)", {"a"}, 0, 1},
        {"a", {"a"}, -1, 0},
        {"ab.x a.x", {"a", "ab"}, 0, 5},
        {"\xC3\xA9" "a.x", {"a", "\xC3\xA9" "a"}, 0, 2},
        {"", {"a"}, -1, 0},
        // Names that end alike share the reversed tree: each must still be told apart.
        {"xab.x b.y", {"b", "ab"}, 0, 6},
        {"xab.x b.y", {"ab", "b"}, 1, 6},
        {"\xC3\xA9\xC3\xA9.x", {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}, 0, 0},
        {"\xC3\xA9\xC3\xA9.x", {"\xC3\xA9", "\xC3\xA9\xC3\xA9"}, 0, 2},
        {"b.x ab.y", {"ab", "b"}, 0, 4},
        {"a.b.ab.", {"zab", "ab", "b"}, 1, 4},
    };
    for (const auto& c : cases) {
        alias_list aliases;
        for (const char* a : c.aliases) aliases.record_alias(a, "sdk");
        for (const std::size_t limit : {std::size_t{100}, std::size_t{0}}) {
            const alias_call_finder finder(aliases, limit);
            const auto found = finder.find(c.line);
            if (c.entry < 0) {
                EXPECT_FALSE(found) << c.line << " limit " << limit;
                continue;
            }
            ASSERT_TRUE(found) << c.line << " limit " << limit;
            EXPECT_EQ(found->entry, static_cast<std::size_t>(c.entry)) << c.line << " limit " << limit;
            EXPECT_EQ(found->position, c.position) << c.line << " limit " << limit;
        }
    }
}

}  // namespace
}  // namespace tolvane::ast

namespace tolvane::ast {
namespace {

// Random files made of the pieces the rules react to. Examining only the lines that
// hold a literal (and the indexed alias search) must give exactly the records of
// examining every line with one search per alias.
TEST(FileRules, LineSelectionChangesNoRecord) {
    const std::vector<std::string> pieces{
        "stripe", "Stripe", "openai", "Openai", "Sdk", "new ", "const ", "let ", "var ", " = ", "=",
        "require('", "require(\"", "'", "\"", "import ", " as ", "from ", ".", "//", "#", "*", "/*",
        "\n", "\n", "\r\n", "\r", " ", "  ", "\t", "\xC3\xA9", "charges.create", "completions.create",
        "api.stripe.com", "client", "c1", "x", "$", "_", "(", ")", ";", "@anthropic-ai/sdk", "@stripe/stripe-node",
    };
    const std::vector<ScanConfig> configs{
        {{"stripe"}, {"api.stripe.com"}, {"charges.create"}, {}},
        {{"stripe", "@stripe/stripe-node", "openai"}, {}, {"completions.create", "create"}, {}},
        {{"@anthropic-ai/sdk", "openai"}, {"api.stripe.com"}, {}, {}},
        {{"c1"}, {}, {}, {}},
    };
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(next() % 60);
        for (int i = 0; i < length; ++i) text += pieces[next() % pieces.size()];
        for (const auto& config : configs) {
            const file_rules rules(config);
            std::vector<Callsite> fast;
            std::vector<Callsite> indexed;
            std::vector<Callsite> reference;
            rules.apply(text, fast);
            rules.apply(text, indexed, {.every_line = false, .alias_linear_limit = 0});
            rules.apply(text, reference, {.every_line = true, .alias_linear_limit = SIZE_MAX});
            ASSERT_EQ(fast, reference) << "text: " << text;
            ASSERT_EQ(indexed, reference) << "text: " << text;
        }
    }
}

}  // namespace
}  // namespace tolvane::ast
