// The rewriter's parts: the endpoint needle, pattern spelling for RE2, matching and
// replace-all with the `$` template rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/pattern_syntax.hpp"
#include "engines/rewriter/response_rewriter.hpp"
#include "text/quotes.hpp"
#include "text/unicode.hpp"

namespace {

using namespace tolvane::rewriter;

TEST(trim_endpoint, table) {
    const struct {
        std::string_view input;
        std::string_view needle;
    } cases[] = {
        {"\"'/users'\"", "/users"},
        {"'\"/users\"'", "\"/users\""},
        {"\"\"\"/a\"", "/a"},
        {"''/a'''", "/a"},
        {"\"'\"/a\"'\"", "\"/a\""},  // the double quotes first, only at the two ends
        {"a\"b", "a\"b"},
        {" \"/a\" ", " \"/a\" "},  // white space stays, and shields the quotes
        {"", ""},
        {"\"\"\"\"", ""},
        {"'''", ""},
        {"\"''\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(tolvane::text::trim_endpoint(c.input), c.needle);
    }
}

TEST(engine_pattern, spells_white_space_as_unicode_class) {
    const std::string ws =
        "\\t-\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}";
    EXPECT_EQ(engine_pattern("a\\s*b"), "a[" + ws + "]*b");
    EXPECT_EQ(engine_pattern("[\\sx]"), "[" + ws + "x]");
    EXPECT_EQ(engine_pattern("[^\\s]"), "[^" + ws + "]");
    EXPECT_EQ(engine_pattern("[]\\s]"), "[]" + ws + "]");
    EXPECT_EQ(engine_pattern("\\\\s\\.\\S\\("), "\\\\s\\.\\S\\(");  // other escapes stay
    EXPECT_EQ(engine_pattern("x\\"), "x\\");
}

// Every code point: `\s` holds exactly the White_Space characters.
TEST(engine_pattern, white_space_class_is_the_property) {
    auto ws = compiled_pattern::compile("\\s");
    ASSERT_TRUE(ws.ok()) << ws.message();
    std::string one;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        one.clear();
        tolvane::text::append_utf8(one, c);
        ASSERT_EQ(ws.value().replace_all(one, "").has_value(), tolvane::text::is_white_space(c))
            << std::hex << static_cast<unsigned>(c);
    }
}

TEST(compiled_pattern, compile_error_is_the_engines_text) {
    auto broken = compiled_pattern::compile("a(b");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.message(), "missing ): a(b");
}

std::string replaced(std::string_view pattern, std::string_view text, std::string_view replacement) {
    auto p = compiled_pattern::compile(pattern);
    EXPECT_TRUE(p.ok()) << p.message();
    if (!p.ok()) return "<no pattern>";
    return p.value().replace_all(text, replacement).value_or("<no match>");
}

TEST(replace_all, template_rules) {
    const struct {
        const char* name;
        std::string_view pattern;
        std::string_view text;
        std::string_view replacement;
        std::string_view expected;
    } cases[] = {
        {"numbered", "(a)(b)", "xaby", "[$2$1]", "x[ba]y"},
        {"whole match", "(a)b", "ab", "<$0>", "<ab>"},
        {"longest run names the group", "(a)", "a", "$1x.", "."},
        {"braces end the name", "(a)", "a", "${1}x", "ax"},
        {"leading zeros", "(a)", "a", "$001", "a"},
        {"missing number", "(a)", "a", "[$2]", "[]"},
        {"huge number", "(a)", "a", "[$184467440737095516160]", "[]"},
        {"named", "(?P<w>a)(b)", "ab", "$w-${w}-$2", "a-a-b"},
        {"unknown name", "(a)", "a", "[$name][${x y}]", "[][]"},
        {"empty braces", "(a)", "a", "[${}]", "[]"},
        {"unset group", "(a)|(b)", "b", "[$1|$2]", "[|b]"},
        {"doubled dollar", "a", "a", "$$1$$", "$1$"},
        {"lone dollar", "a", "a", "$ $. $", "$ $. $"},
        {"open brace without close", "(a)", "a", "${1", "${1"},
        {"non-ASCII is no name", "(a)", "a", "$\xC3\xA9", "$\xC3\xA9"},
        {"one left-to-right pass", "aa", "aaaaa", "a", "aaa"},
        {"replacement not searched again", "ab", "aabb", "ab", "aabb"},
        {"empty matches between characters", "x*", "a\xC3\xA9", "-", "-a-\xC3\xA9-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaced(c.pattern, c.text, c.replacement), c.expected);
    }
    EXPECT_EQ(replaced("z", "abc", "-"), "<no match>");
}

// The multi-line flag ends lines at line feeds only; `.` stops only at a line feed.
TEST(compiled_pattern, lines_end_at_line_feeds_only) {
    auto last = compiled_pattern::compile("(?m)^a.*$");
    ASSERT_TRUE(last.ok());
    const struct {
        std::string_view text;
        std::size_t end;
    } cases[] = {
        {"a1\na2\nb", 5},
        {"a1\r\nb", 3},
        {"a\x0B"
         "b\x0C"
         "c\xE2\x80\xA8"
         "d\xC2\x85\n",
         11},
        {"ba\rab", std::string_view::npos},
        {"", std::string_view::npos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(last.value().end_of_last_match(c.text), c.end);
    }
}

TEST(rewrite_response_parsing, rule_then_import) {
    auto out = rewrite_response_parsing("import a from 'a';\r\nconst b = await r.json();\r\n", "", "S", "./s");
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.value(), "import a from 'a';\r\nimport { S } from './s';\n\nconst b = S.parse(await r.json());\r\n");
}

}  // namespace
