// The rewriter's parts: the endpoint needle, pattern spelling for RE2, matching and
// replace-all with the `$` template rules, the lexer's reading of import statements and
// where the import line goes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/endpoint_needle.hpp"
#include "engines/rewriter/import_statements.hpp"
#include "engines/rewriter/pattern_syntax.hpp"
#include "engines/rewriter/replacement_template.hpp"
#include "engines/rewriter/response_rewriter.hpp"
#include "engines/rewriter/rewrite_rules.hpp"
#include "engines/rewriter/script_lexer.hpp"
#include "text/unicode.hpp"

namespace {

using namespace tolvane::rewriter;

// Each row traces two passes: runs of double quotes come off both ends, then runs of single quotes
// come off what is left. In the fifth row one double quote goes from each end, then the single
// quotes, and the inner double quotes stay. In the second row the ends are single quotes, so the
// double pass takes nothing and the inner pair survives. A quote that is not at an end, or sits
// behind a blank, stays.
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
        EXPECT_EQ(trim_endpoint(c.input), c.needle);
    }
}

// `\s` is rewritten into an explicit list of code points, so its meaning no longer rests on the
// engine's own class. Outside brackets the list gets brackets of its own; inside a class it is
// spliced in where the escape stood.
TEST(engine_pattern, spells_white_space_as_unicode_class) {
    // Tab through carriage return, then space, then the remaining White_Space code points as
    // single values and ranges.
    const std::string ws =
        "\\t-\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}";
    EXPECT_EQ(engine_pattern("a\\s*b"), "a[" + ws + "]*b");
    EXPECT_EQ(engine_pattern("[\\sx]"), "[" + ws + "x]");
    // A negated class, and a class opened by a literal `]`, keep their leading characters, and the
    // list follows them.
    EXPECT_EQ(engine_pattern("[^\\s]"), "[^" + ws + "]");
    EXPECT_EQ(engine_pattern("[]\\s]"), "[]" + ws + "]");
    EXPECT_EQ(engine_pattern("\\\\s\\.\\S\\("), "\\\\s\\.\\S\\(");  // other escapes stay
    // A backslash at the very end has nothing to escape and is left as it is.
    EXPECT_EQ(engine_pattern("x\\"), "x\\");
}

// Every code point: `\s` holds exactly the White_Space characters.
TEST(engine_pattern, white_space_class_is_the_property) {
    auto ws = compiled_pattern::compile("\\s");
    ASSERT_TRUE(ws.ok()) << ws.message();
    std::string one;
    // The class is checked against text::is_white_space one code point at a time, each encoded
    // alone as UTF-8. The surrogates are skipped because they are no scalar values and have no
    // UTF-8 form.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        one.clear();
        tolvane::text::append_utf8(one, c);
        // replace_all yields no value when nothing matches, so has_value tells whether `\s`
        // matched the single code point. ASSERT stops at the first disagreement, printed in hex,
        // instead of reporting up to a million failures.
        ASSERT_EQ(ws.value().replace_all(one, "").has_value(), tolvane::text::is_white_space(c))
            << std::hex << static_cast<unsigned>(c);
    }
}

TEST(compiled_pattern, compile_error_is_the_engines_text) {
    auto broken = compiled_pattern::compile("a(b");
    ASSERT_FALSE(broken.ok());
    // The expected message is the engine's own wording, then a colon and the pattern as written.
    EXPECT_EQ(broken.message(), "missing ): a(b");
}

// Compiles and replaces in one step for the table below. A pattern that fails to compile is
// recorded as a failure and returns "<no pattern>". A text with no match returns "<no match>". No
// expected text in the table uses either marker.
std::string replaced(std::string_view pattern, std::string_view text, std::string_view replacement) {
    auto p = compiled_pattern::compile(pattern);
    EXPECT_TRUE(p.ok()) << p.message();
    if (!p.ok()) return "<no pattern>";
    return p.value().replace_all(text, replacement).value_or("<no match>");
}

// How `$` expands, row by row: a bare name takes the longest run of letters and digits, so `$1x`
// names the missing group `1x` and expands to nothing. Leading zeros still name group 1. A number
// too large for 64 bits names no group. A missing, unknown or unset group expands to nothing. `$$`
// gives one `$`, while a `$` with no name after it, an unclosed `${`, or a non-ASCII byte stays
// literal.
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
    // The last rows show a single left-to-right pass. In "aaaaa" the matches at 0 and 2 each
    // become "a" and the fifth byte stays, giving "aaa". The replacement is never searched again.
    // Empty matches fall between characters, never between the two bytes of é.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaced(c.pattern, c.text, c.replacement), c.expected);
    }
    // With no match at all, replace_all gives no value rather than the unchanged text.
    EXPECT_EQ(replaced("z", "abc", "-"), "<no match>");
}

// The multi-line flag ends lines at line feeds only; `.` stops only at a line feed.
TEST(compiled_pattern, lines_end_at_line_feeds_only) {
    // Finds lines that begin with "a"; each row gives the end of the last such match, or npos when
    // there is none.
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
    // In the second row `.` takes the carriage return and the match ends at the line feed, at 3.
    // In the third row, vertical tab, form feed, U+2028 and U+0085 neither end a line nor stop
    // `.`, so the one match runs to the line feed at byte 11. In the fourth row a carriage return
    // makes no line start, so neither "a" qualifies.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(last.value().end_of_last_match(c.text), c.end);
    }
}

// The json() call is wrapped in the schema's parse, and the import goes after the last import
// line, past its carriage return and line feed. The inserted line, and the blank line after it,
// end in a bare line feed whatever the file uses.
TEST(rewrite_response_parsing, rule_then_import) {
    auto out = rewrite_response_parsing("import a from 'a';\r\nconst b = await r.json();\r\n", "", "S", "./s");
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.value(), "import a from 'a';\r\nimport { S } from './s';\n\nconst b = S.parse(await r.json());\r\n");
}

// A pattern's matches from a later place, and the match at one place.
TEST(compiled_pattern, matches_from_a_place_and_at_one) {
    // Whole import lines that begin at a line start; the third line's import follows an "x" and
    // never counts.
    auto lines = compiled_pattern::compile(import_line_pattern, import_line_starts());
    ASSERT_TRUE(lines.ok());
    const std::string_view text = "import a;\nimport b;\nx import c;\n";
    // From 0 and from 10 alike, the last match is the second line, which ends at 19 before its
    // line feed.
    EXPECT_EQ(lines.value().end_of_last_match(text, 0), 19u);
    EXPECT_EQ(lines.value().end_of_last_match(text, 10), 19u);
    EXPECT_EQ(lines.value().end_of_last_match(text, 11), std::string_view::npos);  // "^" needs a line start
    // end_of_match_at tries only the given place. At 0 the first line ends at 9; at 22 the
    // "import" after "x " is not at a line start.
    EXPECT_EQ(lines.value().end_of_match_at(text, 0), 9u);
    EXPECT_EQ(lines.value().end_of_match_at(text, 10), 19u);
    EXPECT_EQ(lines.value().end_of_match_at(text, 22), std::string_view::npos);
}

// template_literal escapes a name for use as a replacement. Replacing the whole text "a" therefore
// yields the name itself, even when it is full of `$`, braces and digits that would otherwise
// expand.
TEST(template_literal, expands_to_itself) {
    auto any = compiled_pattern::compile("(a)");
    ASSERT_TRUE(any.ok());
    for (const std::string_view name : {"S", "My$Schema", "$0", "$$", "${1}", "$", "a$1b$"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(any.value().replace_all("a", template_literal(name)), std::string(name));
    }
}

// The statements that count, each as (start, end), and where the text stops being
// readable; npos for an end means "not read as a declaration", for readable_end "the
// whole text".
TEST(read_import_statements, table) {
    // Each statement is given by its start and end offsets. A row with no pairs means no statement
    // counts, as for nested, indented or dynamic imports.
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        const char* name;
        std::string_view text;
        std::vector<std::pair<std::size_t, std::size_t>> statements;
        // Reading gives up at the unclosed comment's opener (14), at an open or mismatched bracket
        // (14), or at the start of a statement cut off by unreadable text (13). It gives 0 when
        // the only statement may run on into unreadable text; that statement is dropped as well.
        std::size_t readable_end;
    } cases[] = {
        {"one line", "import a from 'a';\n", {{0, 18}}, none},
        {"several lines", "import {\n  a,\n} from 'a';\nx", {{0, 25}}, none},
        {"no semicolon, next import", "import a from 'a'\nimport b from 'b'", {{0, 17}, {18, 35}}, none},
        {"attributes", "import a from 'a' with { t: '}' }; x", {{0, 34}}, none},
        {"assert on another line is code", "import a from 'a'\nassert { x }", {{0, 17}}, none},
        {"side effect only", "import 'a'\nx", {{0, 10}}, none},
        {"not a declaration", "import x = require('y');\n", {{0, none}}, none},
        {"the text ends first", "import a", {{0, none}}, none},
        {"import( and indented", "import('a');\n  import b from 'b';\n", {}, none},
        {"comment, template, regex", "/*\nimport a 'a'*/`\nimport b 'b'`;/\\//\nimport c 'c'", {{38, 50}}, none},
        {"in braces", "{\nimport a from 'a';\n}", {}, none},
        {"unclosed comment", "import a 'a';\n/*\nimport b 'b'", {{0, 13}}, 14},
        {"unclosed comment where the statement may go on", "import a 'a'\n/*\nimport b 'b'", {}, 0},
        {"bracket left open", "import a 'a'\nf(\nimport b 'b'", {{0, 12}}, 14},
        {"closes another kind", "import a 'a'\n(]\n", {{0, 12}}, 14},
        {"unreadable inside a statement", "import a 'a'\nimport {\n  'b", {{0, 12}}, 13},
        {"bracket after the last statement's end", "import a 'a' (", {}, 0},
        {"unclosed template in a substitution", "x\nimport a 'a'; `${`", {{2, 15}}, 19},
        {"template substitution left open", "x\nimport a 'a'; `${ f(", {{2, 15}}, 16},
    };
    // Only the offsets are compared here; rest_from and line_end are checked by the tests further
    // down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const import_reading got = read_import_statements(c.text);
        std::vector<std::pair<std::size_t, std::size_t>> statements;
        for (const import_statement& s : got.statements) statements.emplace_back(s.start, s.end);
        EXPECT_EQ(statements, c.statements);
        EXPECT_EQ(got.readable_end, c.readable_end);
    }
}

// Past the last import line and outside every bracket, the reading may stop: what
// follows can no longer change where the import line goes.
TEST(read_import_statements, settled_after_the_last_import_line) {
    // last_line is last_import_line_start of the text, or npos when no line begins with an import;
    // a tab counts after the word, while "importb" and indented lines do not. Reading again with
    // it as settled_after may stop early.
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        std::string_view text;
        std::size_t last_line;
        std::size_t readable_end;  // read with settled_after = last_line
    } cases[] = {
        {"import a 'a';\n/* open", 0, none},
        {"import a 'a' (\n/* open", 0, 15},  // a bracket open: read on
        {"import a 'a' (", 0, 0},            // open in the statement's last look
        {"x\n{\nimport a 'a';\n/* open", 4, 18},
        {"import\ta\nimportb\n  import c", 0, none},
        {"import a 'a'; /* x\n */ 'open", 0, none},  // read on over the statement's line only
        {"import a 'a'; /* x\n */ 'open\nimport b 'b'", 29, 23},
        {"import", none, none},
        {"", none, none},
    };
    // In the first row the unclosed comment lies past the settled point, so the whole text counts
    // as readable. With a bracket still open, or with the import inside braces at 4, reading goes
    // on and stops at the comment: 15 and 18.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(last_import_line_start(c.text), c.last_line);
        EXPECT_EQ(read_import_statements(c.text, c.last_line).readable_end, c.readable_end);
    }
}

// Where the rest of the last statement's line begins: past the block comments on it
// that run onto later lines.
TEST(read_import_statements, rest_of_the_line_past_comments) {
    // rest_from skips block comments that begin on the statement's line and close on a later one,
    // as many as follow each other; in the third row it passes both, to 31. A comment closed on
    // its own line, an opener inside a line comment, or a template coming first leaves it at 13,
    // just after the semicolon. Inside brackets it still skips, to 24.
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        const char* name;
        std::string_view text;
        std::size_t rest_from;
        std::size_t readable_end;
    } cases[] = {
        {"nothing after", "import a 'a';\n", 13, none},
        {"a comment closed on the line", "import a 'a'; /* x */\n", 13, none},
        {"two comments over lines", "import a 'a'; /* x\n */ /* y\n */\n", 31, none},
        {"an opener in a line comment", "import a 'a'; // /* x\n", 13, none},
        {"a template over lines first", "import a 'a'; `\n` /* x\n */\n", 13, none},
        {"a comment in brackets", "import a 'a'; f(/* x\n */);\n", 24, none},
        {"unreadable after the comment", "import a 'a'; /* x\n */ 'open", 22, 23},
        {"an unclosed comment", "import a 'a'; /* x\n", 13, 14},
        {"not a declaration", "import x = y; /* x\n */\n", none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const import_reading got = read_import_statements(c.text);
        // Every row holds exactly one statement, checked before back() is used. Even the text that
        // is not a declaration keeps its statement, with npos for rest_from.
        ASSERT_EQ(got.statements.size(), 1u);
        EXPECT_EQ(got.statements.back().rest_from, c.rest_from);
        EXPECT_EQ(got.readable_end, c.readable_end);
    }
}

// Whether a `/` begins a regular expression, seen in the kinds of the tokens.
TEST(script_lexer, regex_or_division_after_braces_and_numbers) {
    // A regex literal comes out as one token, while a division reads as a punctuator, a word and
    // another punctuator. The kinds therefore show which reading the lexer chose after each `}` or
    // number.
    constexpr token_kind w = token_kind::word;
    constexpr token_kind p = token_kind::punctuator;
    constexpr token_kind r = token_kind::regex;
    constexpr token_kind t = token_kind::template_piece;
    const struct {
        const char* name;
        std::string_view text;
        // A number ending in a dot, or starting with one, is a single word, so "1..x" lexes as
        // "1.", a dot and "x".
        std::vector<token_kind> kinds;
    } cases[] = {
        {"after an object literal", "= {} /a/", {p, p, p, p, w, p}},
        {"after a block", "; {} /a/", {p, p, p, r}},
        {"after a body of an arrow", "=> {} /a/", {p, p, p, p, r}},
        {"after return and an object", "return {} /a/", {w, p, p, p, w, p}},
        {"after a condition's block", "if (x) {} /a/", {w, p, w, p, p, p, r}},
        {"after else", "else {} /a/", {w, p, p, r}},
        {"in a substitution", "`${ {} /a/ }`", {t, p, p, p, w, p, t}},
        {"after a number ending in a dot", "1. /a/", {w, p, w, p}},
        {"after a fraction", ".5 /a/", {w, p, w, p}},
        {"after a member of a number", "1..x /a/", {w, p, w, p, w, p}},
        // TypeScript's bodies and labelled blocks; an object literal there is misread.
        {"after a return type", "(): void {} /a/", {p, p, p, w, p, p, r}},
        {"after a generic", "> {} /a/", {p, p, p, r}},
        {"after a label", "l: {} /a/", {w, p, p, p, r}},
        {"after ? an object", "? {} /a/", {p, p, p, p, w, p}},
        {"after void as a property", "o.void {} /a/", {w, p, w, p, p, r}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script_lexer lexer(c.text);
        std::vector<token_kind> kinds;
        // Tokens are pulled until next() returns null or an end token, which is left out of the
        // kinds.
        for (const script_token* token = lexer.next(); token != nullptr && token->kind != token_kind::end;
             token = lexer.next())
            kinds.push_back(token->kind);
        EXPECT_EQ(kinds, c.kinds);
    }
}

// What the lexer tells of the white space and comments before a token: the first line
// feed outside comments, and where the last block comment before it that holds one ends.
TEST(script_lexer, gaps_between_tokens) {
    // gap.line_feed is the first line feed outside comments before the token. gap.comment_end is
    // the end of the last block comment spanning lines that comes before that line feed, so a
    // comment after it, as in the fourth row, is not reported.
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        const char* name;
        std::string_view text;  // "a", a gap, then "b"
        token_gap gap;
    } cases[] = {
        {"blanks", "a  b", {none, none}},
        {"a line feed", "a \n b", {2, none}},
        {"a comment over lines, then a line feed", "a /* x\n */ /* y */\nb", {18, 10}},
        {"a line feed, then a comment over lines", "a\n/* x\n */ b", {1, none}},
        {"two comments over lines", "a /*\n*/ /*\n*/ b", {none, 13}},
        {"a line comment ended by a carriage return", "a // x\r/*\n*/\nb", {12, 12}},
        {"a line separator is no line feed", "a \u2028 b", {none, none}},
    };
    // In the sixth row the carriage return at 6 ends the line comment without counting as a line
    // feed. The comment over lines then ends at 12, and the line feed at 12 is the first one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script_lexer lexer(c.text);
        ASSERT_NE(lexer.next(), nullptr);
        // The first call takes "a"; the second must be "b", so the gap read is the one between
        // them.
        const script_token* b = lexer.next();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(c.text.substr(b->start, b->end - b->start), "b");
        EXPECT_EQ(b->gap.line_feed, c.gap.line_feed);
        EXPECT_EQ(b->gap.comment_end, c.gap.comment_end);
    }
}

// The line feed that ends a statement's line for code, and the `#!` line's.
TEST(read_import_statements, line_end_at_the_top_level) {
    // line_end follows the code of the statement's line over line feeds inside templates,
    // substitutions, continued strings and open calls. It stops at the first line feed at the top
    // level, or at the end of the text. rest_from here moves only past block comments.
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        const char* name;
        std::string_view text;
        std::size_t line_end;   // of the last statement, or of the `#!` line without one
        // In the second row the template's own line feed at 15 is passed, and the one after ";" at
        // 18 ends the line, while rest_from stays at 13.
        std::size_t rest_from;  // by the rule of block comments alone
    } cases[] = {
        {"the next line feed", "import a 'a';\nx", 13, 13},
        {"a template over lines", "import a 'a'; `\n`;\nx", 18, 13},
        {"a substitution over lines", "import a 'a'; `${\n1}`;\n", 22, 13},
        {"a string continued", "import a 'a'; 'p\\\nq';\n", 21, 13},
        {"a call over lines", "import a 'a'; f(\n1);\nx", 20, 13},
        {"a comment over lines, then a call", "import a 'a'; /*\n*/ f(\n1);\n", 26, 19},
        {"the end of the text first", "import a 'a'; f(\n1)", 19, 13},
        {"a line feed before a substitution's end", "import a 'a'; `${\n}`S", 21, 13},
        {"unreadable after a substitution's end", "import (\n1)`${\n}S", none, none},
        {"unreadable first", "import a 'a'; f(\n'open", none, 13},
        {"a bracket left open", "import a 'a'; f(\n1;\n", none, 13},
        {"not a declaration, from its word", "import x = require(\n'y');\n", 25, none},
        {"not a declaration over lines", "import\nx = y;\n", 13, none},
        {"a hashbang line", "#!x\n", 3, none},
        {"a hashbang ended by a carriage return", "#!x\r/*\n*/ f(\n1);\n", 16, none},
        {"a hashbang after a byte-order mark", "\xEF\xBB\xBF#!x\u2028\n", 9, none},
        {"a hashbang alone", "#!x", 3, none},
        {"a hashbang, then a line feed in a substitution", "#!\r`${\n}`S", 10, none},
        {"a hashbang, then an unclosed comment", "#!x\r/*\n", none, none},
        {"a byte-order mark alone", "\xEF\xBB\xBFx\n", none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const import_reading got = read_import_statements(c.text);
        // A text with no statement reports where its `#!` line ends instead, by the same rule, so
        // after "#!x\r" the comment and call over lines carry it to 16. A byte-order mark may
        // precede the `#!`; without a `#!` nothing is reported.
        if (got.statements.empty()) {
            EXPECT_EQ(got.hashbang_line_end, c.line_end);
            continue;
        }
        // When a statement is found, no `#!` end is reported alongside it.
        EXPECT_EQ(got.hashbang_line_end, none);
        EXPECT_EQ(got.statements.back().line_end, c.line_end);
        EXPECT_EQ(got.statements.back().rest_from, c.rest_from);
        // The reading that stops where nothing can change any more finds the same.
        const import_reading settled = read_import_statements(c.text, last_import_line_start(c.text));
        EXPECT_EQ(settled.statements.back().line_end, c.line_end);
    }
}

// The import line goes after the statement's closing line, not after its first, so a brace list
// over four lines stays whole.
TEST(rewrite_response_parsing, import_after_a_statement_over_several_lines) {
    auto out = rewrite_response_parsing("import {\n  a,\n  b,\n} from 'x';\nconst d = await r.json();\n", "",
                                        "ResponseSchema", "./schemas");
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.value(),
              "import {\n  a,\n  b,\n} from 'x';\nimport { ResponseSchema } from './schemas';\n\n"
              "const d = ResponseSchema.parse(await r.json());\n");
}

// Schema names go into the code untouched, `$` included. The path is written between single
// quotes, with backslashes, single quotes, line feeds and carriage returns escaped. With no import
// in the text, the new line goes first and is followed by a single line feed, not a blank line.
TEST(rewrite_response_parsing, names_and_paths_stay_what_they_are) {
    const struct {
        std::string_view schema_name;
        std::string_view import_path;
        std::string_view expected;
    } cases[] = {
        {"My$Schema", "./s", "import { My$Schema } from './s';\nlet b = My$Schema.parse(await r.json());"},
        {"$0$$", "./s", "import { $0$$ } from './s';\nlet b = $0$$.parse(await r.json());"},
        {"S", "./s'; evil(); '", "import { S } from './s\\'; evil(); \\'';\nlet b = S.parse(await r.json());"},
        {"S", "a\\\n\r", "import { S } from 'a\\\\\\n\\r';\nlet b = S.parse(await r.json());"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.import_path);
        auto out = rewrite_response_parsing("let b = await r.json();", "", c.schema_name, c.import_path);
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.value(), c.expected);
    }
}

}  // namespace
