// The document value: member order and repeats, lookups, numbers, ownership of trees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "json/value.hpp"
#include "json/value_writer.hpp"

namespace json = tolvane::json;

namespace {

// On a parse failure the test is marked failed and a default value is returned, so the calling
// test keeps running and reports more.
json::value parsed(std::string_view text) {
    auto r = json::parse_value(text);
    EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.message());
    return r.ok() ? std::move(r).value() : json::value();
}

// members() yields the stored order, so this vector shows both the sort and the removal of
// repeated keys.
std::vector<std::string> keys_of(const json::value& v) {
    std::vector<std::string> keys;
    for (const auto& [key, member] : v.members()) keys.push_back(key);
    return keys;
}

TEST(value, members_sorted_bytewise_one_per_key_last_wins) {
    // Seven members with three repeated keys come down to five. "b" keeps 3 and "a" keeps the
    // later object, so the last occurrence wins.
    const json::value v = parsed(R"({"b":1,"a":2,"b":3,"B":4,"\u00e9":5,"a":{"x":1},"":6})");
    // Bytewise order: the empty key first, then 'B' (0x42) before 'a' (0x61), and the multi-byte
    // key last because its first byte is above 0x7F.
    EXPECT_EQ(keys_of(v), (std::vector<std::string>{"", "B", "a", "b", "\xC3\xA9"}));
    EXPECT_EQ(v.find("b")->as_unsigned(), 3u);
    ASSERT_TRUE(v.find("a")->is_object());
    EXPECT_EQ(v.find("a")->find("x")->as_unsigned(), 1u);
    EXPECT_EQ(v.find("")->as_unsigned(), 6u);
    EXPECT_EQ(v.find("c"), nullptr);
}

TEST(value, keys_are_matched_after_escapes) {
    // Escapes are resolved before keys are stored, so lookups use the decoded text, not the source
    // spelling.
    const json::value v = parsed(R"({"st\u0061tus":"ok","a\/b":true})");
    ASSERT_NE(v.find("status"), nullptr);
    EXPECT_EQ(v.find("status")->as_string(), "ok");
    EXPECT_TRUE(v.find("a/b")->as_bool());
}

// Every non-object gives nullptr from find and an empty members(). An object gives empty
// elements(), and an array gives "" from as_string.
TEST(value, find_on_anything_but_an_object_finds_nothing) {
    for (const char* text : {"[{\"a\":1}]", "\"a\"", "null", "1", "true"}) {
        const json::value v = parsed(text);
        EXPECT_EQ(v.find("a"), nullptr) << text;
        EXPECT_TRUE(v.members().empty()) << text;
    }
    EXPECT_TRUE(parsed("{\"a\":1}").elements().empty());
    EXPECT_EQ(parsed("[1]").as_string(), "");
}

TEST(value, numbers_are_classified) {
    // Integers that fit std::uint64_t stay unsigned, and negatives down to the std::int64_t
    // minimum read as signed. One past either end becomes floating: -9223372036854775809 and 2^64
    // = 18446744073709551616. -0 and 1.0 are floating even though their values are integral, and
    // 1e-400 underflows to zero.
    const json::value v = parsed(
        "[0, 18446744073709551615, -1, -9223372036854775808, -9223372036854775809,"
        " 18446744073709551616, -0, 1.0, 1e2, 1e-400]");
    const auto e = v.elements();
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].type(), json::value::kind::unsigned_integer);
    EXPECT_EQ(e[1].as_unsigned(), 18446744073709551615u);
    EXPECT_EQ(e[2].as_signed(), -1);
    EXPECT_EQ(e[3].as_signed(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(e[4].type(), json::value::kind::floating);
    EXPECT_EQ(e[5].as_double(), 18446744073709551616.0);
    EXPECT_EQ(e[6].type(), json::value::kind::floating);
    // -0 keeps its sign bit, which only a floating kind can carry.
    EXPECT_TRUE(std::signbit(e[6].as_double()));
    EXPECT_EQ(e[7].type(), json::value::kind::floating);
    EXPECT_EQ(e[8].as_double(), 100.0);
    EXPECT_EQ(e[9].as_double(), 0.0);
}

TEST(value, strings_hold_their_escapes_resolved) {
    const json::value v = parsed(R"(["a\"\\\/\b\f\n\r\t", "\u0000\u00e9\ud83d\ude00", ""])");
    const auto e = v.elements();
    EXPECT_EQ(e[0].as_string(), "a\"\\/\b\f\n\r\t");
    // The length 7 is passed explicitly because the expected bytes begin with a NUL, which the
    // one-argument constructor would stop at.
    EXPECT_EQ(std::string(e[1].as_string()), std::string("\0\xC3\xA9\xF0\x9F\x98\x80", 7));
    EXPECT_TRUE(e[2].is_string());
    EXPECT_TRUE(e[2].as_string().empty());
}

TEST(value, a_copy_outlives_the_tree_it_came_from) {
    json::value part;
    json::value whole_copy;
    {
        // The root and its subtrees are destroyed at the closing brace, after part and whole_copy
        // were assigned from them.
        json::value root = parsed(R"({"info":{"title":"T","tags":["x","y"]},"n":1})");
        part = *root.find("info");
        whole_copy = root;
    }
    EXPECT_EQ(part.find("title")->as_string(), "T");
    EXPECT_EQ(part.find("tags")->elements()[1].as_string(), "y");
    EXPECT_EQ(whole_copy.find("n")->as_unsigned(), 1u);
    json::value moved = std::move(part);
    EXPECT_EQ(moved.find("title")->as_string(), "T");
    EXPECT_TRUE(part.is_null());  // NOLINT: a moved-from value is null
    // Texts of a tree stand where std::string is expected.
    const std::string title = moved.find("title")->as_string();
    EXPECT_EQ(title, "T");
    EXPECT_EQ("<" + moved.find("title")->as_string() + ">", "<T>");
    // Index 0 is "tags" because the sort puts it before "title".
    EXPECT_EQ(std::string("k:") + moved.members()[0].first, "k:tags");
}

TEST(value, constructors_sort_members_and_take_over_trees) {
    std::vector<json::member> members;
    members.push_back({"b", json::value::make_unsigned(1)});
    members.push_back({"a", json::value::make_string("first")});
    members.push_back({"a", json::value::make_array({json::value::make_bool(true), json::value::make_string("s")})});
    // make_object applies the same sort and last-wins rule as the parser, so "a" ends up holding
    // the array.
    const json::value v = json::value::make_object(std::move(members));
    EXPECT_EQ(keys_of(v), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(v.find("a")->is_array());
    EXPECT_EQ(v.find("a")->elements()[1].as_string(), "s");
    // write_document indents by two spaces and writes one member or element per line.
    EXPECT_EQ(json::write_document(v), "{\n  \"a\": [\n    true,\n    \"s\"\n  ],\n  \"b\": 1\n}");
    EXPECT_TRUE(json::value::make_object({}).is_object());
    EXPECT_TRUE(json::value::make_array({}).is_array());
}

TEST(value, written_back_in_member_order) {
    const json::value v = parsed(R"({"z":[],"a":{},"m":[1,-2,0.5,null,false,"t\u0001"],"b":{"k":1e20}})");
    EXPECT_EQ(json::write_document(v),
              "{\n"
              "  \"a\": {},\n"
              "  \"b\": {\n"
              "    \"k\": 1e+20\n"
              "  },\n"
              "  \"m\": [\n"
              "    1,\n"
              "    -2,\n"
              "    0.5,\n"
              "    null,\n"
              "    false,\n"
              "    \"t\\u0001\"\n"
              "  ],\n"
              "  \"z\": []\n"
              "}");
    // Writing, reparsing and writing again gives identical text, so the writer's output is a fixed
    // point of the round trip.
    EXPECT_EQ(json::write_document(parsed(json::write_document(v))), json::write_document(v));
}

TEST(value, many_members_and_deep_nesting) {
    std::string text = "{";
    // Keys are added in descending order k2000 down to k2, then k1, so the sort has to reorder all
    // 2000 distinct members.
    for (int i = 2000; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k1\":0}";
    const json::value v = parsed(text);
    EXPECT_EQ(v.members().size(), 2000u);
    EXPECT_EQ(v.find("k1")->as_unsigned(), 0u);
    EXPECT_EQ(v.find("k2000")->as_unsigned(), 2000u);
    // 127 levels is the deepest parse_value accepts; nesting_128 in the syntax tests fails.
    const json::value deep = parsed(std::string(127, '[') + "\"x\"" + std::string(127, ']'));
    const json::value* inner = &deep;
    for (int i = 0; i < 127; ++i) inner = &inner->elements()[0];
    EXPECT_EQ(inner->as_string(), "x");
}

}  // namespace
