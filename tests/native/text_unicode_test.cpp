// Cross-check of the Unicode tables: every code point dumped and compared by Python; the
// characters of Python names and their canonical order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "text/python_names.hpp"
#include "text/unicode.hpp"
#include "text/unicode_tables.hpp"

namespace {

using namespace tolvane::text;

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out.empty() ? "-" : out;  // a field is never empty
}

std::string utf8(char32_t c) {
    std::string s;
    append_utf8(s, c);
    return s;
}

unsigned flags_of(char32_t c) {
    const auto raw = detail::flags_of(c);
    return (is_white_space(c) ? 1u : 0u) | (is_alphabetic(c) ? 2u : 0u) | (is_decimal_digit(c) ? 4u : 0u) |
           (is_letter_number(c) ? 8u : 0u) | (is_other_number(c) ? 16u : 0u) | ((raw & detail::flag_cased) ? 32u : 0u) |
           ((raw & detail::flag_case_ignorable) ? 64u : 0u);
}

void dump_code_points(std::ofstream& out) {
    char cp_text[16];
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string s = utf8(c);
        const std::string upper = to_upper(s);
        const std::string lower = to_lower(s);
        const unsigned flags = flags_of(c);
        if (flags == 0 && upper == s && lower == s) continue;
        std::snprintf(cp_text, sizeof cp_text, "%X %X ", static_cast<unsigned>(c), flags);
        out << "C " << cp_text << hex(upper) << ' ' << hex(lower) << '\n';
    }
}

// Every text of up to four characters over letters around sigma: cased and uncased,
// case-ignorable (some of them cased too), titlecase, and multi-character mappings.
void dump_texts(std::ofstream& out) {
    const std::vector<std::string> alphabet = {
        "\u03A3", "A",      "b",      "1",      " ",      "'",      ".",      "\u0301",          "\u00AD",
        "\u02B0", "\u0345", "\u01C5", "\u00DF", "\u0130", "\uFB01", "\u0390", "\xF0\x90\x90\x80"};
    std::vector<std::string> level = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (const std::string& prefix : level) {
            for (const std::string& a : alphabet) next.push_back(prefix + a);
        }
        for (const std::string& s : next) {
            out << "S " << hex(s) << ' ' << hex(to_upper(s)) << ' ' << hex(to_lower(s)) << '\n';
        }
        level = std::move(next);
    }
}

// Byte strings of one to four bytes: boundary lead bytes followed by boundary bytes.
void dump_byte_strings(std::ofstream& out) {
    const std::vector<unsigned char> leads = {0x00, 0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1,
                                              0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF};
    const std::vector<unsigned char> trails = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                               0xBF, 0xC0, 0xC2, 0xE0, 0xF4, 0xFF};
    std::vector<std::string> level;
    for (unsigned char b : leads) level.push_back(std::string(1, static_cast<char>(b)));
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (const std::string& s : level) {
            out << "U " << hex(s) << ' ' << (is_valid_utf8(s) ? 1 : 0) << ' ' << hex(replace_invalid_utf8(s)) << '\n';
            if (length < 4) {
                for (unsigned char b : trails) next.push_back(s + static_cast<char>(b));
            }
        }
        level = std::move(next);
    }
}

TEST(unicode_tables, agree_with_ucd_files_and_python) {
    // One file per process: the sanitizer and the plain build may run this at once.
    const std::string dump = testing::TempDir() + "tolvane_unicode_dump_" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(dump);
        dump_code_points(out);
        dump_texts(out);
        dump_byte_strings(out);
        ASSERT_TRUE(out.good());
    }
    const std::string command =
        std::string("python3 ") + TOLVANE_SOURCE_DIR + "/tests/native/check_unicode_dump.py " + dump;
    const int status = std::system(command.c_str());
    std::remove(dump.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no Unicode data files";
    if (WEXITSTATUS(status) == 127) GTEST_SKIP() << "no python3";
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

struct python_name_case {
    char32_t c;
    bool kept;
};

// Read as itself in a name by every Python from 3.9 on, or not: numbers of category No,
// So that is Alphabetic, Lo outside XID_Continue, changed by NFKC, joined by NFKC to
// what stands before (U+0301, a Hangul vowel), assigned after Unicode 13.0.
const python_name_case python_name_cases[] = {
    {U'a', true},    {U'_', true},     {0x00E9, true},  {0x0663, true},    {0x3007, true},
    {0x05B4, true},  {0x00B2, false},  {0x2460, false}, {0x24D0, false},   {0xFDFA, false},
    {0x2E2F, false}, {0x216B, false},  {0xFB01, false}, {0x2126, false},   {0x0301, false},
    {0x1161, false}, {0x1E290, false}, {0x0020, false}, {0x110000, false},
};

TEST(python_names, characters_every_python_reads_as_themselves) {
    for (const python_name_case& c : python_name_cases)
        EXPECT_EQ(is_python_name_character(c.c), c.kept) << std::hex << static_cast<unsigned>(c.c);
}

struct mark_order_case {
    const char* name;
    const char* ordered;
};

// Runs of marks are sorted by combining class, stably; a starter ends a run.
const mark_order_case mark_order_cases[] = {
    {"x\u05B4\u05B0", "x\u05B0\u05B4"},
    {"x\u05B4\u05B0\u05B4\u05B0_\u05B4\u05B0", "x\u05B0\u05B0\u05B4\u05B4_\u05B0\u05B4"},
    {"x\u05B0\u05B4", "x\u05B0\u05B4"},
    {"caf\u00E9", "caf\u00E9"},
    {"", ""},
};

TEST(python_names, marks_in_canonical_order) {
    for (const mark_order_case& c : mark_order_cases) {
        std::string name = std::string("Test") + c.name;
        order_python_name_marks(name, 4);
        EXPECT_EQ(name, std::string("Test") + c.ordered) << c.name;
    }
}

}  // namespace
