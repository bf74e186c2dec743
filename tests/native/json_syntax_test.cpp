// Syntax failures with their exact messages and positions, through every reader of JSON text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "json/error.hpp"
#include "json/record_reader.hpp"
#include "json/value.hpp"

namespace json = tolvane::json;

namespace {

// One row of the table below, run through both readers. The message holds the whole expected text
// with its position, so a change in wording or in how lines and columns are counted fails the row.
// The name becomes the gtest parameter name at instantiation, so names must be unique identifiers.
struct syntax_case {
    const char* name;
    std::string text;
    const char* message;  // empty: the text is read without failure
    // Whether the failure lies inside the value, so that the value fails the same way
    // (shifted by the prefix) when it stands under a key that a record skips.
    bool inside_value;
};

const syntax_case syntax_cases[] = {
    {"empty", "", "EOF while parsing a value at line 1 column 0", false},
    {"only_white_space", " \t\r\n ", "EOF while parsing a value at line 2 column 1", false},
    {"open_list", "[", "EOF while parsing a list at line 1 column 1", true},
    {"list_after_element", "[1", "EOF while parsing a list at line 1 column 2", true},
    {"list_after_comma", "[1,", "EOF while parsing a value at line 1 column 3", true},
    {"open_object", "{", "EOF while parsing an object at line 1 column 1", true},
    {"object_after_key", "{\"a\"", "EOF while parsing an object at line 1 column 4", true},
    {"object_after_colon", "{\"a\":", "EOF while parsing a value at line 1 column 5", true},
    {"object_after_member", "{\"a\":1", "EOF while parsing an object at line 1 column 6", true},
    {"object_after_comma", "{\"a\":1,", "EOF while parsing a value at line 1 column 7", true},
    {"open_string", "\"abc", "EOF while parsing a string at line 1 column 4", true},
    {"string_after_backslash", "\"a\\", "EOF while parsing a string at line 1 column 3", true},
    {"bad_first_byte", "x", "expected value at line 1 column 1", true},
    {"plus_sign", "+1", "expected value at line 1 column 1", true},
    {"leading_point", ".5", "expected value at line 1 column 1", true},
    {"nan", "NaN", "expected value at line 1 column 1", true},
    {"single_quotes", "'a'", "expected value at line 1 column 1", true},
    {"comment", "/* c */ 1", "expected value at line 1 column 1", true},
    {"byte_order_mark", "\xEF\xBB\xBF{}", "expected value at line 1 column 1", true},
    {"list_separator", "[1 2]", "expected `,` or `]` at line 1 column 4", true},
    {"object_separator", "{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8", true},
    {"missing_colon", "{\"a\" 1}", "expected `:` at line 1 column 6", true},
    {"missing_colon_second_line", "{\"a\":1,\n\"b\" 2}", "expected `:` at line 2 column 5", true},
    {"number_key", "{1:2}", "key must be a string at line 1 column 2", true},
    {"number_key_after_comma", "{\"a\":1,2:3}", "key must be a string at line 1 column 8", true},
    {"trailing_comma_list", "[1, ]", "trailing comma at line 1 column 5", true},
    {"trailing_comma_object", "{\"a\":1,}", "trailing comma at line 1 column 8", true},
    {"lone_comma", "[,1]", "expected value at line 1 column 2", true},
    {"trailing_characters", "{} x", "trailing characters at line 1 column 4", false},
    {"trailing_characters_later_line", "[1]\n\n  x", "trailing characters at line 3 column 3", false},
    {"trailing_white_space", "{}  \n\r\n\t", "", false},
    {"second_value", "1 2", "trailing characters at line 1 column 3", false},
    {"keyword_cut", "tru", "EOF while parsing a value at line 1 column 3", true},
    {"keyword_misspelt", "trux", "expected ident at line 1 column 4", true},
    {"null_misspelt", "nulL", "expected ident at line 1 column 4", true},
    {"false_misspelt_early", "fx", "expected ident at line 1 column 2", true},
    {"bad_escape", "\"\\x\"", "invalid escape at line 1 column 3", true},
    {"bad_hex_digit", "\"\\u12G4\"", "invalid escape at line 1 column 7", true},
    {"hex_escape_cut", "\"\\u12", "EOF while parsing a string at line 1 column 5", true},
    {"lone_trailing_surrogate", "\"\\uDC00\"", "lone leading surrogate in hex escape at line 1 column 7", true},
    {"leading_surrogate_then_quote", "\"\\uD800\"", "unexpected end of hex escape at line 1 column 8", true},
    {"leading_surrogate_then_other_escape", "\"\\uD800\\n\"", "unexpected end of hex escape at line 1 column 9", true},
    {"leading_surrogate_then_non_trailing", "\"\\uD800\\u0041\"",
     "lone leading surrogate in hex escape at line 1 column 13", true},
    {"surrogate_pair", "\"\\uD83D\\uDE00\"", "", false},
    {"raw_tab_in_string", "\"a\tb\"",
     "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3", true},
    {"raw_line_feed_in_string", "\"a\nb\"",
     "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0", true},
    {"minus_alone", "-", "EOF while parsing a value at line 1 column 1", true},
    {"minus_letter", "-x", "invalid number at line 1 column 2", true},
    {"leading_zero", "01", "invalid number at line 1 column 2", true},
    {"negative_leading_zero", "-012", "invalid number at line 1 column 3", true},
    {"point_at_end", "1.", "EOF while parsing a value at line 1 column 2", true},
    {"point_letter", "[1.x]", "invalid number at line 1 column 4", true},
    {"exponent_at_end", "1e", "EOF while parsing a value at line 1 column 2", true},
    {"exponent_sign_at_end", "1e+", "EOF while parsing a value at line 1 column 3", true},
    {"exponent_letter", "1e+x", "invalid number at line 1 column 4", true},
    {"too_large", "[1e400]", "number out of range at line 1 column 6", false},
    {"too_large_negative", "-1.5e400", "number out of range at line 1 column 8", false},
    {"too_small_is_zero", "1e-400", "", false},
    // Millions of leading zeros must not outweigh an exponent of more digits than that.
    {"long_exponent_beats_leading_zeros", "0." + std::string(3'000'000, '0') + "1e20000000",
     "number out of range at line 1 column 3000012", false},
    {"leading_zeros_beat_exponent", "0." + std::string(3'000'000, '0') + "1e2000000", "", false},
    {"nesting_127", std::string(127, '[') + std::string(127, ']'), "", false},
    {"nesting_128", std::string(128, '['), "recursion limit exceeded at line 1 column 128", false},
};

// Parameterized fixture: each TEST_P below runs once for every row of syntax_cases.
class syntax : public testing::TestWithParam<syntax_case> {};

// Success maps to the empty string, so rows whose message is empty pass exactly when the text
// reads without failure.
std::string message_of(const tolvane::outcome<json::value>& r) { return r.ok() ? "" : r.message(); }

// The plain value reader: the whole text must be one value, with only white space after it.
TEST_P(syntax, parse_value) {
    const syntax_case& c = GetParam();
    EXPECT_EQ(message_of(json::parse_value(c.text)), c.message);
}

// A record that names no key, so every member's value is skipped.
struct nothing {};
constexpr json::record_desc<nothing> nothing_record{"struct Nothing", {}};

// The same failure, read past by the skipper under an unknown key: only the column
// moves, on the first line, by the prefix.
TEST_P(syntax, skipped_under_unknown_key) {
    const syntax_case& c = GetParam();
    // Rows marked false are the ones that read without failure or fail on trailing text, number
    // range or nesting depth. Under a skipped key their outcome differs, as the skipper tests
    // further down show.
    if (!c.inside_value) GTEST_SKIP() << "the failure is not inside the value";
    const std::string prefix = "{\"skip\":";
    auto r = json::read_document<nothing>(prefix + c.text, &nothing_record);
    ASSERT_FALSE(r.ok());
    std::string expected = c.message;
    const std::size_t at = expected.rfind(" at line 1 column ");
    if (at != std::string::npos) {
        const std::size_t column = std::stoul(expected.substr(at + 18));
        expected = expected.substr(0, at) + " at line 1 column " + std::to_string(column + prefix.size());
    }
    EXPECT_EQ(r.message(), expected);
}

// Each test instance is named after its row, so a failure names the case, such as
// parse_value/nesting_128.
INSTANTIATE_TEST_SUITE_P(cases, syntax, testing::ValuesIn(syntax_cases),
                         [](const testing::TestParamInfo<syntax_case>& param_info) { return param_info.param.name; });

// The syntax cases hold every text exactly; this makes sure none of the codes is left
// without one, and that no two codes read alike.
TEST(error_table, every_code_has_its_own_text_and_a_syntax_case) {
    // Collects every code's text; insert().second is false when an identical text was already
    // seen.
    std::set<std::string_view> texts;
    // Walks codes 0 through error_code_count - 1. This assumes the codes run contiguously from
    // zero with error_code_count as the end marker.
    for (std::size_t i = 0; i < static_cast<std::size_t>(json::error_code::error_code_count); ++i) {
        const std::string_view text = json::error_text(static_cast<json::error_code>(i));
        EXPECT_FALSE(text.empty()) << "code " << i;
        EXPECT_TRUE(texts.insert(text).second) << "code " << i << " repeats \"" << text << "\"";
        // Appending " at line " demands the whole text followed by a position, so one code's text
        // being a prefix of another's longer text cannot satisfy the check.
        const std::string failure = std::string(text) + " at line ";
        const bool has_case = std::any_of(std::begin(syntax_cases), std::end(syntax_cases), [&](const syntax_case& c) {
            return std::string_view(c.message).starts_with(failure);
        });
        EXPECT_TRUE(has_case) << "no syntax case fails with \"" << text << "\"";
    }
}

// This shows the skipper accepts what parse_value rejects. The depth of 500 is well past the 128
// at which nesting_128 fails, and 1e400 is out of range for a number.
TEST(skipper, leaves_nesting_and_range_to_the_value_it_skips) {
    // Values under unknown keys are not limited in depth and are checked for form only.
    const std::string deep = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(json::read_document<nothing>("{\"a\":" + deep + ",\"b\":1e400}", &nothing_record).ok());
    // One value under the skipped key mixes every kind of token: objects, arrays, an escaped
    // string, a signed number with fraction and exponent, and both keywords.
    EXPECT_TRUE(
        json::read_document<nothing>("{\"a\":{\"x\":[{}, [], \"s\\n\", -0.5e+3, true, null]}}", &nothing_record).ok());
}

// The skipper's nesting depth here is two million brackets' worth of text.
TEST(skipper, skips_a_million_nested_arrays_in_constant_stack) {
    // Deep enough that a recursive skipper would exhaust the stack.
    constexpr std::size_t depth = 1'000'000;
    std::string text = "{\"deep\":";
    text.append(depth, '[');
    text.append(depth, ']');
    text += "}";
    EXPECT_TRUE(json::read_document<nothing>(text, &nothing_record).ok());
    // Removing the closing brace and the last ']' leaves exactly one list open at the end of
    // input.
    text.pop_back();
    text.pop_back();  // one bracket short
    auto r = json::read_document<nothing>(text, &nothing_record);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "EOF while parsing a list at line 1 column " + std::to_string(text.size()));
}

// A bare depth counter would accept any closer. These texts fail only because the skipper
// remembers whether a '[' or a '{' is open.
TEST(skipper, keeps_bracket_kinds_apart) {
    // Bytes 1 to 7 are {"a":[{ and the ']' at column 8 stands where the open object needs a string
    // key.
    auto r = json::read_document<nothing>("{\"a\":[{]}", &nothing_record);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "key must be a string at line 1 column 8");
    // Here '}' at column 8 stands where the inner list needs a value, so it is not read as closing
    // anything.
    r = json::read_document<nothing>("{\"a\":[[}]]}", &nothing_record);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "expected value at line 1 column 8");
}

}  // namespace
