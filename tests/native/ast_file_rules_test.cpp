// The call-site rules over whole file texts: every record with its line, column and kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/ast/alias_call_finder.hpp"
#include "engines/ast/file_rules.hpp"
#include "shared_tables.hpp"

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

// The shared table's records, in the form show() gives them.
std::vector<std::string> shown_records(const json::value& records) {
    std::vector<std::string> shown;
    for (const json::value& r : records.elements()) {
        const auto field = r.elements();
        if (field.size() != 5) {
            ADD_FAILURE() << "a record of the table without its five fields";
            continue;
        }
        std::string s = std::to_string(field[0].as_unsigned()) + ":" + std::to_string(field[1].as_unsigned()) + " " +
                        std::string(field[2].as_string()) + " " + std::string(field[3].as_string());
        if (field[4].is_string()) s += " via " + std::string(field[4].as_string());
        shown.push_back(s);
    }
    return shown;
}

// The line rules of tests/data/locator_line_rules.json, which the Python tests also run
// through the module function.
TEST(file_rules, shared_line_rule_cases) {
    const json::value table = shared_tables::load("locator_line_rules.json");
    for (const json::value& c : shared_tables::cases_of(table)) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        const json::value& settings = shared_tables::at(c, "config");
        const ScanConfig config{shared_tables::texts_at(settings, "sdk_names"),
                                shared_tables::texts_at(settings, "api_base_urls"),
                                shared_tables::texts_at(settings, "method_patterns"),
                                {}};
        EXPECT_EQ(scan(config, shared_tables::text_at(c, "text")), shown_records(shared_tables::at(c, "records")));
    }
}

TEST(file_rules, many_aliases_give_the_same_records) {
    // More distinct aliases than the finder searches one by one: the indexed search
    // must make the same choices (insertion order wins, first accepted occurrence).
    std::string text;
    for (int i = 0; i < 20; ++i) text += "const c" + std::to_string(i) + " = require('stripe')\n";
    text +=
        "c12.run(); xc3.run(); $c1.no(); c7.go(); \xC3\xA9"
        "c15.ok()\n";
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

TEST(alias_call_finder, linear_and_indexed_agree) {
    const finder_case cases[] = {
        {"client.run()", {"client"}, 0, 0},
        {"myclient.run() client.x", {"client"}, 0, 15},
        {"a.b c.d", {"c", "a"}, 0, 4},
        {"a.b c.d", {"sdk", "a"}, 1, 0},  // an alias equal to its SDK is never used
        {"$a.x _a.x 1a.x", {"a"}, -1, 0},
        {"(a.x)", {"a"}, 0, 1},
        {"a", {"a"}, -1, 0},
        {"ab.x a.x", {"a", "ab"}, 0, 5},
        {"\xC3\xA9"
         "a.x",
         {"a",
          "\xC3\xA9"
          "a"},
         0,
         2},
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
TEST(file_rules, line_selection_changes_no_record) {
    const std::vector<std::string> pieces{
        "stripe",
        "Stripe",
        "openai",
        "Openai",
        "Sdk",
        "new ",
        "const ",
        "let ",
        "var ",
        " = ",
        "=",
        "require('",
        "require(\"",
        "'",
        "\"",
        "import ",
        " as ",
        "from ",
        ".",
        "//",
        "#",
        "*",
        "/*",
        "\n",
        "\n",
        "\r\n",
        "\r",
        " ",
        "  ",
        "\t",
        "\xC3\xA9",
        "charges.create",
        "completions.create",
        "api.stripe.com",
        "client",
        "c1",
        "x",
        "$",
        "_",
        "(",
        ")",
        ";",
        "@anthropic-ai/sdk",
        "@stripe/stripe-node",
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
