// How found values are named in messages: shortest float digits and escaped strings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "json/display_escape.hpp"
#include "json/error.hpp"

namespace json = tolvane::json;

namespace {

struct double_case {
    double value;
    const char* shown;
};

// Formatting switches at the bounds in the test's name: 1e-5 still prints plain as 0.00001, but
// 9.9e-6 takes an exponent, and 9999999999999998.0 prints plain while 1e16 becomes 1e+16. Digits
// are the shortest that read back, as 0.30000000000000004 shows. Whole values keep .0, and
// positive exponents carry a plus sign.
TEST(format_double, plain_between_1e_minus_5_and_1e16_exponent_elsewhere) {
    const double_case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-1.0, "-1.0"},
        {100.0, "100.0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {12.34, "12.34"},
        {0.00123, "0.00123"},
        {1e-5, "0.00001"},
        {9.9e-6, "9.9e-6"},
        {1e-7, "1e-7"},
        {-2.5e-10, "-2.5e-10"},
        {123456.789, "123456.789"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1e20, "1e+20"},
        {18446744073709551616.0, "1.8446744073709552e+19"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {0.30000000000000004, "0.30000000000000004"},
    };
    for (const double_case& c : cases) {
        EXPECT_EQ(json::format_double(c.value), c.shown) << c.shown;
    }
    EXPECT_EQ(json::describe_double(1.0), "floating point `1.0`");
}

// Scalars are shown in backticks after their kind, and strings in double quotes with the escaping
// tested below. The extremes of both 64-bit integer types print in full.
TEST(describe, scalars) {
    EXPECT_EQ(json::describe_boolean(true), "boolean `true`");
    EXPECT_EQ(json::describe_unsigned(18446744073709551615u), "integer `18446744073709551615`");
    EXPECT_EQ(json::describe_signed(std::numeric_limits<std::int64_t>::min()), "integer `-9223372036854775808`");
    EXPECT_EQ(json::describe_string("a\"b"), "string \"a\\\"b\"");
}

struct escape_case {
    const char* name;
    std::string text;
    const char* shown;
};

TEST(display_escape, escapes_what_does_not_print) {
    const escape_case cases[] = {
        {"quote_backslash", "q\"b\\", "q\\\"b\\\\"},
        {"named_controls", std::string("\n\r\t\0", 4), "\\n\\r\\t\\0"},
        {"other_controls", "\x01\x1f\x7f", "\\u{1}\\u{1f}\\u{7f}"},
        {"c1_control", "\xC2\x85", "\\u{85}"},
        {"space_prints", " a ", " a "},
        {"no_break_space", "\xC2\xA0", "\\u{a0}"},
        {"soft_hyphen_format", "\xC2\xAD", "\\u{ad}"},
        {"zero_width_space", "\xE2\x80\x8B", "\\u{200b}"},
        {"line_separator", "\xE2\x80\xA8", "\\u{2028}"},
        {"private_use", "\xEE\x80\x80", "\\u{e000}"},
        {"unassigned", "\xCD\xB8", "\\u{378}"},
        {"format_tag", "\xF3\xA0\x80\x81", "\\u{e0001}"},
        {"letters_print", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"replacement_character_prints", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"ill_formed_byte",
         "a\xFF"
         "b",
         "a\\x{ff}b"},
    };
    for (const escape_case& c : cases) {
        std::string out;
        json::append_display_escaped(out, c.text);
        EXPECT_EQ(out, c.shown) << c.name;
    }
}

TEST(position_suffix, counts_line_feeds_and_bytes_since_the_last) {
    EXPECT_EQ(json::position_suffix("", 0), " at line 1 column 0");
    EXPECT_EQ(json::position_suffix("abc", 2), " at line 1 column 2");
    EXPECT_EQ(json::position_suffix("a\nbc", 2), " at line 2 column 0");
    EXPECT_EQ(json::position_suffix("a\r\n\xC3\xA9x", 6), " at line 2 column 3");
}

}  // namespace
