// UTF-8 validation (with its 16-byte ASCII path), decoding, encoding and repair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/internal_failure.hpp"
#include "text/unicode.hpp"

namespace {

using namespace tolvane::text;

// The bytes, whether is_valid_utf8 accepts them, and what replace_invalid_utf8 must produce.
struct validity_case {
    const char* name;
    std::string bytes;
    bool valid;
    std::string repaired;  // replace_invalid_utf8
};

// A cut-off sequence whose bytes all fit becomes one U+FFFD: "ab\xE2\x82" gives "ab" plus one
// replacement. When the second byte is outside the range its lead allows, as in overlong forms,
// surrogates or values past U+10FFFF, each byte is replaced on its own: "\xED\xA0\x80" gives
// three. In "lead then lead" only the first C3 is replaced, and the second starts a valid
// character.
const validity_case validity_cases[] = {
    {"empty", "", true, ""},
    {"ascii", "hello", true, "hello"},
    {"two-byte bounds", "\xC2\x80\xDF\xBF", true, "\xC2\x80\xDF\xBF"},
    {"three-byte bounds", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", true,
     "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
    {"four-byte bounds", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"overlong two-byte", "\xC0\x80", false, "\uFFFD\uFFFD"},
    {"overlong C1", "a\xC1\xBF", false, "a\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x9F\xBF", false, "\uFFFD\uFFFD\uFFFD"},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"high surrogate", "\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},
    {"low surrogate", "\xED\xBF\xBF", false, "\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lead F5", "\xF5\x80\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lone continuation", "a\x80z", false, "a\uFFFDz"},
    {"truncated at end", "ab\xE2\x82", false, "ab\uFFFD"},
    {"truncated before ascii", "\xF0\x9F\x98z", false, "\uFFFDz"},
    {"truncated two-byte at end", "\xC3", false, "\uFFFD"},
    {"lead then lead", "\xC3\xC3\xA9", false, "\uFFFD\xC3\xA9"},
    {"FF", "\xFF", false, "\uFFFD"},
};

TEST(utf8, validates_and_repairs_table) {
    for (const validity_case& c : validity_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
        EXPECT_EQ(replace_invalid_utf8(c.bytes), c.repaired);
    }
}

// The ASCII path steps 16 bytes at a time: a fault at any offset, also in the last
// partial block and across a block boundary, must still be seen.
TEST(utf8, finds_fault_at_every_offset_of_long_ascii_text) {
    // 70 bytes make four full 16-byte blocks and a 6-byte tail, so the loop puts the fault at
    // every position of a block and of the partial last block.
    const std::string ascii(70, 'x');
    for (std::size_t at = 0; at < ascii.size(); ++at) {
        SCOPED_TRACE(at);
        std::string bad = ascii;
        bad[at] = '\x80';
        EXPECT_FALSE(is_valid_utf8(bad));
        // Puts a cut-off three-byte sequence directly after `at` ASCII bytes, so its lead byte
        // lands on every offset in turn.
        std::string truncated = ascii.substr(0, at) + "\xE2\x82";
        EXPECT_FALSE(is_valid_utf8(truncated));
        std::string good = ascii;
        // At offset 14 the three bytes fill positions 14 to 16, so the character crosses the first
        // block boundary.
        good.replace(at, 1, "\xE2\x82\xAC");  // straddles a block boundary at some offsets
        EXPECT_TRUE(is_valid_utf8(good));
    }
}

// decode_utf8 returns the character at i and moves i past it. An ill-formed run decodes to U+FFFD:
// "\xE2\x82" before z takes two bytes (ends 3 to 5), and the trailing lone 0x80 takes one (10 to
// 11).
TEST(utf8, decode_advances_over_characters_and_ill_formed_sequences) {
    const std::string s = "a\xC3\xA9\xE2\x82z\xF0\x9F\x98\x80\x80";
    std::vector<char32_t> got;
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < s.size();) {
        got.push_back(decode_utf8(s, i));
        ends.push_back(i);
    }
    EXPECT_EQ(got, (std::vector<char32_t>{U'a', 0xE9, 0xFFFD, U'z', 0x1F600, 0xFFFD}));
    EXPECT_EQ(ends, (std::vector<std::size_t>{1, 3, 5, 6, 10, 11}));
}

// Decoding at the end of the text breaks the precondition and throws internal_failure_error.
TEST(utf8, decode_at_the_end_is_a_broken_invariant) {
    std::size_t i = 1;
    EXPECT_THROW(decode_utf8("a", i), tolvane::internal_failure_error);
}

// Covers the first and last value of each encoded length. Surrogates and values past U+10FFFF are
// written as U+FFFD. The leading "<" checks that appending keeps what is already in the string.
TEST(utf8, append_encodes_bounds_and_replaces_non_scalars) {
    struct {
        char32_t c;
        std::string bytes;
    } const cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\uFFFD"},
        {0xDFFF, "\uFFFD"},
        {0x110000, "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        std::string out = "<";
        append_utf8(out, c.c);
        EXPECT_EQ(out, "<" + c.bytes);
    }
}

}  // namespace
