// Full case mappings, final sigma, first-character upper-casing and character classes.
#include <gtest/gtest.h>

#include <string>

#include "text/unicode.hpp"

namespace {

using namespace tolvane::text;

// One row of a mapping table: the name is shown by SCOPED_TRACE when the row fails, and the two
// views point at string literals, so the tables can be const arrays at namespace scope.
struct mapping_case {
    const char* name;
    std::string_view input;
    std::string_view mapped;
};

// Full mappings can change length: sharp s becomes two letters and U+0390 becomes three
// characters. Ill-formed bytes must be copied while the letters around them still map, so mapping
// has to resume right after a bad byte. The literal is split into "a\xFF" "b\xC3" because a hex
// escape goes on over hex digits and would otherwise swallow the b.
const mapping_case upper_cases[] = {
    {"ascii", "post /v1?x=a_z", "POST /V1?X=A_Z"},
    {"sharp s becomes SS", "stra\u00DFe", "STRASSE"},
    {"ligature fi", "\uFB01le", "FILE"},
    {"n preceded by apostrophe", "\u0149", "\u02BCN"},
    {"j with caron gains a combining mark", "\u01F0", "J\u030C"},
    {"iota with dialytika and tonos", "\u0390", "\u0399\u0308\u0301"},
    {"alpha with ypogegrammeni", "\u1FB3", "\u0391\u0399"},
    {"titlecase digraph", "\u01C5", "\u01C4"},
    {"dotless i and long s", "\u0131\u017F", "IS"},
    {"micro sign and y with diaeresis", "\u00B5\u00FF", "\u039C\u0178"},
    {"outside the basic plane", "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},
    {"uncased stays", "1\u4E2D\u0301", "1\u4E2D\u0301"},
    {"ill-formed bytes are copied",
     "a\xFF"
     "b\xC3",
     "A\xFF"
     "B\xC3"},
    {"truncated sequence before a letter", "\xE2\x82z", "\xE2\x82Z"},
};

// Capital sigma lowers to the final form only when a cased letter stands before it and none
// follows. Case-ignorable characters are skipped on both sides. A digit or ill-formed byte after
// it ends the word. An ill-formed byte before it counts as uncased. U+02B0, though cased, is
// skipped as case-ignorable, so nothing cased precedes the sigma.
const mapping_case lower_cases[] = {
    {"ascii", "GET /Users", "get /users"},
    {"capital I with dot above", "\u0130", "i\u0307"},
    {"sharp s stays", "\u00DF", "\u00DF"},
    {"lone sigma", "\u03A3", "\u03C3"},
    {"word-final sigma", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},
    {"sigma inside a word", "\u0391\u03A3\u0391", "\u03B1\u03C3\u03B1"},
    {"final sigma before blank and in the next word", "\u0391\u03A3 \u0392\u03A3.", "\u03B1\u03C2 \u03B2\u03C2."},
    {"case-ignorable before is skipped", "\u0391'\u03A3", "\u03B1'\u03C2"},
    {"case-ignorable after is skipped", "\u0391\u03A3\u0301\u0391", "\u03B1\u03C3\u0301\u03B1"},
    {"uncased before", "1\u03A3", "1\u03C3"},
    {"two sigmas: the last is final", "\u0391\u03A3\u03A3", "\u03B1\u03C3\u03C2"},
    {"digit after still ends the word",
     "\u0391\u03A3"
     "1",
     "\u03B1\u03C2"
     "1"},
    {"ignorable and cased modifier before counts as ignorable", "\u02B0\u03A3", "\u02B0\u03C3"},
    {"ill-formed byte after ends the word", "\u0391\u03A3\xFF", "\u03B1\u03C2\xFF"},
    {"ill-formed byte before is uncased", "\u0391\xFF\u03A3", "\u03B1\xFF\u03C3"},
};

// The loop keeps going after a failing row, and the trace names each row that broke.
TEST(case_mapping, upper_table) {
    for (const mapping_case& c : upper_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_upper(c.input), c.mapped);
    }
}

TEST(case_mapping, lower_table) {
    for (const mapping_case& c : lower_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_lower(c.input), c.mapped);
    }
}

// Only the first character is mapped, with its full uppercase mapping rather than titlecase:
// U+01C6 gives U+01C4, and sharp s gives "SS". Everything after it is copied as it is, even a
// later sharp s. An uncased or ill-formed first character leaves the whole text unchanged, and
// empty input gives empty output.
TEST(case_mapping, upper_first_table) {
    const mapping_case cases[] = {
        {"empty", "", ""},
        {"ascii", "stripe", "Stripe"},
        {"already upper", "PyGithub", "PyGithub"},
        {"sharp s gives two letters", "\u00DFa", "SSa"},
        {"upper case, not title case", "\u01C6x", "\u01C4x"},
        {"rest unchanged", "\u00E9clair\u00DF", "\u00C9clair\u00DF"},
        {"uncased first", "1abc", "1abc"},
        {"ill-formed first byte kept",
         "\xFF"
         "ab",
         "\xFF"
         "ab"},
    };
    for (const mapping_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_upper_first(c.input), c.mapped);
    }
}

// Each row gives the expected White_Space, Alphabetic, Nd, Nl and No answers for one value. Values
// past U+10FFFF, up to 0xFFFFFFFF, must belong to no class.
TEST(character_classes, table) {
    struct {
        char32_t c;
        bool white, alpha, nd, nl, no;
    } const cases[] = {
        {U'a', false, true, false, false, false},        {U'_', false, false, false, false, false},
        {U'$', false, false, false, false, false},       {U'7', false, false, true, false, false},
        {0x0663, false, false, true, false, false},  // Arabic-Indic digit three
        {0x216B, false, true, false, true, false},   // Roman numeral twelve: Nl and Alphabetic
        {0x00BD, false, false, false, false, true},  // vulgar fraction one half
        {0x00B2, false, false, false, false, true},  // superscript two
        {0x0345, false, true, false, false, false},  // combining ypogegrammeni: Other_Alphabetic
        {0x4E2D, false, true, false, false, false},      {0x3000, true, false, false, false, false},
        {0x0085, true, false, false, false, false},      {0x200B, false, false, false, false, false},
        {0x10FFFF, false, false, false, false, false},   {0x110000, false, false, false, false, false},
        {0xFFFFFFFF, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Traces the code point as a plain number.
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(is_white_space(c.c), c.white);
        EXPECT_EQ(is_alphabetic(c.c), c.alpha);
        EXPECT_EQ(is_decimal_digit(c.c), c.nd);
        EXPECT_EQ(is_letter_number(c.c), c.nl);
        EXPECT_EQ(is_other_number(c.c), c.no);
        // The combined predicates are checked as unions of the single ones: U+216B is Nl, so it is
        // both numeric and, being Alphabetic too, alphanumeric.
        EXPECT_EQ(is_numeric(c.c), c.nd || c.nl || c.no);
        EXPECT_EQ(is_alphanumeric(c.c), c.alpha || c.nd || c.nl || c.no);
    }
}

}  // namespace
