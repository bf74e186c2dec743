// The pretty writer: layout, empty containers, string escapes, numbers.
#include <gtest/gtest.h>

#include <limits>

#include "json/pretty_writer.hpp"

namespace json = tolvane::json;

namespace {

// Calls must balance each begin_ with its end_, and a key must come before each member value.
// Containers that end up empty close on the same line they open.
TEST(pretty_writer, nested_layout_with_empty_containers_on_their_key_line) {
    json::pretty_writer out;
    out.begin_object();
    out.key("list");
    out.begin_array();
    out.unsigned_integer(1);
    out.begin_object();
    out.key("a");
    out.null();
    out.end_object();
    out.begin_array();
    out.end_array();
    out.end_array();
    out.key("empty_list");
    out.begin_array();
    out.end_array();
    out.key("empty_object");
    out.begin_object();
    out.end_object();
    out.key("flags");
    out.begin_array();
    out.boolean(true);
    out.boolean(false);
    out.signed_integer(std::numeric_limits<std::int64_t>::min());
    out.unsigned_integer(std::numeric_limits<std::uint64_t>::max());
    out.floating(0.5);
    out.end_array();
    out.end_object();
    // take() is called on an rvalue, so the writer gives up its text and is not used afterwards.
    EXPECT_EQ(std::move(out).take(),
              "{\n"
              "  \"list\": [\n"
              "    1,\n"
              "    {\n"
              "      \"a\": null\n"
              "    },\n"
              "    []\n"
              "  ],\n"
              "  \"empty_list\": [],\n"
              "  \"empty_object\": {},\n"
              "  \"flags\": [\n"
              "    true,\n"
              "    false,\n"
              "    -9223372036854775808,\n"
              "    18446744073709551615,\n"
              "    0.5\n"
              "  ]\n"
              "}");
}

TEST(pretty_writer, top_level_scalars_and_empties) {
    // Runs one writing lambda on a fresh writer and returns the finished text. The generic
    // parameter lets each call pass its own lambda type.
    const auto one = [](auto write) {
        json::pretty_writer out;
        write(out);
        return std::move(out).take();
    };
    EXPECT_EQ(one([](json::pretty_writer& w) { w.string("x"); }), "\"x\"");
    EXPECT_EQ(one([](json::pretty_writer& w) {
                  w.begin_array();
                  w.end_array();
              }),
              "[]");
    EXPECT_EQ(one([](json::pretty_writer& w) {
                  w.begin_object();
                  w.end_object();
              }),
              "{}");
    // A value that is not finite has no JSON number form and is written as null.
    EXPECT_EQ(one([](json::pretty_writer& w) { w.floating(std::numeric_limits<double>::infinity()); }), "null");
}

struct escape_case {
    const char* name;
    std::string text;
    const char* written;
};

TEST(pretty_writer, string_escapes) {
    const escape_case cases[] = {
        {"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"named_controls", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"other_controls_lower_hex", std::string("\0\x01\x1f\x0b", 4), "\"\\u0000\\u0001\\u001f\\u000b\""},
        {"slash_and_del_as_they_are", "/\x7f", "\"/\x7f\""},
        {"utf8_as_bytes", "\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
        {"keys_escaped_too", "", "\"\""},
    };
    for (const escape_case& c : cases) {
        json::pretty_writer out;
        out.string(c.text);
        EXPECT_EQ(std::move(out).take(), c.written) << c.name;
    }
    json::pretty_writer out;
    out.begin_object();
    // Keys go through the same escaping as string values.
    out.key("k\"\n");
    out.string("v");
    out.end_object();
    EXPECT_EQ(std::move(out).take(), "{\n  \"k\\\"\\n\": \"v\"\n}");
}

// Strings are tested for escapes eight bytes at a time: every byte value, at every
// place of a word and past the last whole word, comes out as the byte-by-byte rule says.
TEST(pretty_writer, string_escapes_at_every_position) {
    // Reference result: each byte that needs escaping is written alone through string(), and its
    // surrounding quotes are dropped. The result therefore follows the per-byte rule checked in
    // string_escapes.
    auto expected = [](const std::string& text) {
        std::string out = "\"";
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\' || c < 0x20) {
                json::pretty_writer one;
                one.string(std::string(1, static_cast<char>(c)));
                const std::string quoted = std::move(one).take();
                out += quoted.substr(1, quoted.size() - 2);
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    };
    for (int byte = 0; byte < 256; ++byte) {
        // 19 bytes are two whole 8-byte words plus a 3-byte tail, so the positions cover every
        // place in a word and every place past the last whole word.
        for (std::size_t at = 0; at < 19; ++at) {
            std::string text(19, 'a');
            text[at] = static_cast<char>(byte);
            // The byte's high-bit twin goes at the mirrored place: for at 0 the byte is at index 0
            // and the twin at index 18 in the tail. At 9 both land on one index and the twin
            // overwrites the byte.
            text[18 - at] = static_cast<char>(byte ^ 0x80);
            std::string out;
            json::append_quoted(out, text);
            // ASSERT stops at the first mismatch instead of reporting up to 256 × 19 = 4,864
            // failures.
            ASSERT_EQ(out, expected(text)) << "byte " << byte << " at " << at;
        }
    }
}

}  // namespace
