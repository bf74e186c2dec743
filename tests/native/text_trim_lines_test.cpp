// Trimming, white-space fields and line splitting of UTF-8 text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/unicode.hpp"

namespace {

using namespace tolvane::text;
using views = std::vector<std::string_view>;

// The expected results of trim, trim_start and trim_end for one input.
struct trim_case {
    const char* name;
    std::string_view input;
    std::string_view both;
    std::string_view start;
    std::string_view end;
};

// White space means Unicode White_Space decoded from UTF-8, such as U+00A0, U+3000, U+0085 and
// U+2028; U+200B, U+FEFF and 0x1C to 0x1F are not. Bytes that form no whole character are never
// trimmed, and they stop the trim: a lone 0xA0 is not a no-break space. Trimming from the end must
// find where a character starts: in "x\x80\xE2\x80\xA8" the final U+2028 goes but the stray 0x80
// stays.
const trim_case trim_cases[] = {
    {"empty", "", "", "", ""},
    {"only blanks", " \t\r\n\v\f", "", "", ""},
    {"ascii blanks", "\t a b \r\n", "a b", "a b \r\n", "\t a b"},
    {"no-break and ideographic space", "\u00A0x\u3000", "x", "x\u3000", "\u00A0x"},
    {"next line, line and paragraph separators", "\u0085\u2028x\u2029", "x", "x\u2029", "\u0085\u2028x"},
    {"en quad to hair space", "\u2000\u200Ax\u202F\u205F", "x", "x\u202F\u205F", "\u2000\u200Ax"},
    {"ogham space mark", "\u1680x", "x", "x", "\u1680x"},
    {"zero-width space is not white space", "\u200Bx\u200B", "\u200Bx\u200B", "\u200Bx\u200B", "\u200Bx\u200B"},
    {"byte-order mark is not white space", "\uFEFF x", "\uFEFF x", "\uFEFF x", "\uFEFF x"},
    {"information separators are not white space", "\x1Cx\x1F", "\x1Cx\x1F", "\x1Cx\x1F", "\x1Cx\x1F"},
    {"inner white space stays", " a \u3000 b ", "a \u3000 b", "a \u3000 b ", " a \u3000 b"},
    {"lone continuation A0 is not a no-break space", "\xA0 x \xA0", "\xA0 x \xA0", "\xA0 x \xA0", "\xA0 x \xA0"},
    {"truncated no-break space at the end", " x \xC2", "x \xC2", "x \xC2", " x \xC2"},
    {"stray continuations before the end", "x\x80\xA0 ", "x\x80\xA0", "x\x80\xA0 ", "x\x80\xA0"},
    {"separator after stray continuations", "x\x80\xE2\x80\xA8", "x\x80", "x\x80\xE2\x80\xA8", "x\x80"},
};

TEST(trim, table) {
    for (const trim_case& c : trim_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trim(c.input), c.both);
        EXPECT_EQ(trim_start(c.input), c.start);
        EXPECT_EQ(trim_end(c.input), c.end);
    }
}

// The result is a view into the input, not a copy: two leading spaces put its data at offset 2.
TEST(trim, result_views_into_the_input) {
    const std::string_view s = "  ab  ";
    EXPECT_EQ(trim(s).data(), s.data() + 2);
}

// Fields are the runs between white-space characters. Leading, trailing or repeated white space
// gives no empty field, and ill-formed bytes stay inside the field they touch.
TEST(split_white_space, table) {
    struct {
        const char* name;
        std::string_view input;
        views fields;
    } const cases[] = {
        {"empty", "", {}},
        {"only white space", " \t\u3000", {}},
        {"yarn version line", "  version \"1.2.3\"", {"version", "\"1.2.3\""}},
        {"runs of mixed white space", "a \t\u00A0b\u2028c ", {"a", "b", "c"}},
        {"ill-formed bytes belong to fields", "\xC2 a\xFF", {"\xC2", "a\xFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(split_white_space(c.input), c.fields);
    }
}

// Only line feed splits. A final feed ends the last line instead of starting an empty one, and
// only a carriage return directly before a feed is removed. "a\r\r\n" keeps one CR.
TEST(split_lines, table) {
    struct {
        const char* name;
        std::string_view input;
        views lines;
    } const cases[] = {
        {"empty text has no lines", "", {}},
        {"single line feed gives one empty line", "\n", {""}},
        {"last line without line feed counts", "a\nb", {"a", "b"}},
        {"final line feed adds no empty line", "a\nb\n", {"a", "b"}},
        {"blank lines count", "\n\na\n\n", {"", "", "a", ""}},
        {"carriage return before line feed goes", "a\r\nb\r\n", {"a", "b"}},
        {"only the carriage return right before the feed goes", "a\r\r\n", {"a\r"}},
        {"carriage return elsewhere stays", "a\rb\nc\r", {"a\rb", "c\r"}},
        {"lone CRLF", "\r\n", {""}},
        {"byte-order mark stays in the first line", "\uFEFFa\nb", {"\uFEFFa", "b"}},
        {"other separators do not split",
         "a\u2028b\x0B"
         "c\x0C"
         "d\u0085e",
         {"a\u2028b\x0B"
          "c\x0C"
          "d\u0085e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(split_lines(c.input), c.lines);
    }
}

}  // namespace
