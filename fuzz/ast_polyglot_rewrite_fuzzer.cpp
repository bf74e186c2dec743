// Fuzzes the response-parsing rewriter over its four texts: no crash, whole characters
// only, the same matches whether patterns are tried only where a match can begin or
// searched for over every byte, the lexer's top-level import statements equal to a
// plain reading of the text written here, and the whole result as that reading, the
// patterns and the name and path as given say it must be. The patterns are fixed, so
// they are compiled once here (the module compiles them on every call; that does not
// depend on the input) and each input runs the rewrite itself.
//
// Where the import line goes is read three ways, and all three must agree:
// - the module's own lexer (src/engines/rewriter/script_lexer.cpp, followed token by
//   token in import_statements.cpp): the reading that ships, one quick pass;
// - the Python reading of the tests (tests/python/_rewrite_reference.py): marks over the
//   characters in Python, on Python's own `re`, the result the tests hold the module to
//   on fixed cases and random texts;
// - `plain` below: marks over the bytes, written again here without tokens, so that
//   libFuzzer's inputs (any bytes, not only UTF-8) are checked against the module
//   statement by statement (start, end, rest_from, line_end, and the `#!` line's end),
//   not only through the result.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/endpoint_needle.hpp"
#include "engines/rewriter/import_statements.hpp"
#include "engines/rewriter/response_rewriter.hpp"
#include "engines/rewriter/rewrite_rules.hpp"
#include "fuzz_fields.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::fuzzing::require;
using tolvane::rewriter::compiled_pattern;
constexpr std::size_t npos = std::string_view::npos;

compiled_pattern compile(std::string_view pattern, tolvane::rewriter::match_starts starts) {
    auto p = compiled_pattern::compile(pattern, std::move(starts));
    require(p.ok());
    return std::move(p).value();
}

// Each fixed pattern compiled with its match starts and without them.
struct pattern_pair {
    compiled_pattern fast;
    compiled_pattern plain;
};

const std::vector<pattern_pair>& rule_pairs() {
    static const std::vector<pattern_pair> pairs = [] {
        std::vector<pattern_pair> out;
        for (const auto& rule : tolvane::rewriter::rewrite_rules)
            out.push_back({compile(rule.pattern, rule.where_matches_start()), compile(rule.pattern, {})});
        return out;
    }();
    return pairs;
}

const pattern_pair& import_pair() {
    static const pattern_pair pair{
        compile(tolvane::rewriter::import_line_pattern, tolvane::rewriter::import_line_starts()),
        compile(tolvane::rewriter::import_line_pattern, {})};
    return pair;
}

// What the import-line pattern covers after a place in its line.
const compiled_pattern& rest_of_import_line() {
    static const compiled_pattern pattern = compile(R"((?m).*?;?\s*$)", {});
    return pattern;
}

const tolvane::rewriter::rewrite_patterns& patterns() {
    static const tolvane::rewriter::rewrite_patterns compiled = [] {
        auto p = tolvane::rewriter::compile_rewrite_patterns();
        require(p.ok());  // the patterns are fixed, so they always compile
        return std::move(p).value();
    }();
    return compiled;
}

// The plain reading: every byte is marked as code (itself), blank (white space and
// comments, ' ') or literal (the marks below), left to right; whether a `/` begins a
// regular expression, and whether a `{` opens a block or an object literal, is decided
// by looking back over the marks made so far. Slow where the lexer is quick (it looks
// back over whole runs), and written without tokens.
namespace plain {

constexpr char string_mark = '\x01';
constexpr char template_mark = '\x02';
constexpr char regex_mark = '\x03';
constexpr std::array<std::string_view, 14> expression_keywords{
    "return", "typeof", "instanceof", "in", "of",   "new",   "delete",
    "void",   "throw",  "case",       "do", "else", "yield", "await",
};
constexpr std::array<std::string_view, 4> condition_keywords{"if", "while", "for", "with"};
// After these a `{` opens a block or a body: after `do` and `else` a statement begins,
// and after `void` TypeScript puts a function's body (`): void {`). After `void` a `/`
// still begins a regular expression, as after any expression keyword.
constexpr std::array<std::string_view, 3> block_keywords{"do", "else", "void"};

template <std::size_t N>
bool is_one_of(std::string_view w, const std::array<std::string_view, N>& words) {
    for (const auto x : words)
        if (x == w) return true;
    return false;
}

// The bytes of the white-space character at i (White_Space or U+FEFF), or 0.
std::size_t blank_at(std::string_view s, std::size_t i) {
    std::size_t next = i;
    const char32_t c = tolvane::text::decode_utf8(s, next);
    return (tolvane::text::is_white_space(c) || c == 0xFEFF) ? next - i : 0;
}

bool line_end_at(std::string_view s, std::size_t i) {
    return s[i] == '\n' || s[i] == '\r' || s.substr(i, 3) == "\xE2\x80\xA8" || s.substr(i, 3) == "\xE2\x80\xA9";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where the `#!` of a text's first line is: at the start, or after a byte-order mark
// there; npos when the text begins with no such line.
std::size_t hashbang_at(std::string_view s) {
    if (s.starts_with("#!")) return 0;
    if (s.starts_with("\xEF\xBB\xBF#!")) return 3;
    return npos;
}

bool is_word(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '_' ||
           c == '$' || c == '#' || c == '\\';
}

struct reading {
    std::string marks;                     // one per byte; '\0' where not reached
    std::vector<std::size_t> string_end;   // per byte: the end of the string literal starting there, or 0
    std::vector<std::size_t> comment_end;  // per byte: the end of the block comment holding it, or 0
    std::vector<std::size_t> starts;       // import line starts
    // The line feeds in white space (not in a comment) where no bracket or template
    // substitution is open: where a line ends for code. Ascending, all before `failure`.
    std::vector<std::size_t> top_level_feeds;
    std::size_t failure = npos;
};

// Whether the `.` at j ends a number (`1.`, `1_0.`): the name just before it begins with
// a digit and has no `.` of its own before it (as `1.5` and `.5` have).
bool is_number_dot(const std::string& m, std::size_t j) {
    std::size_t start = j;
    while (start > 0 && is_word(m[start - 1])) --start;
    return start < j && is_digit(m[start]) && (start == 0 || m[start - 1] != '.');
}

// The name ending at `end` in the marks, as far as it can be a keyword: empty for a
// number or the end of one (`1.of` is one number), and for a property name after a `.`
// that is not a number's.
std::string keyword_before(const std::string& m, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && is_word(m[start - 1])) --start;
    if (start == end || is_digit(m[start])) return {};
    if (start > 0 && m[start - 1] == '.' && is_number_dot(m, start - 1)) return {};
    std::size_t before = start;
    while (before > 0 && m[before - 1] == ' ') --before;
    if (before > 0 && m[before - 1] == '.' && !is_number_dot(m, before - 1)) return {};
    return m.substr(start, end - start);
}

// Whether the `{` at i opens a block or a body rather than an object literal.
bool brace_opens_block(const std::string& m, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && m[j - 1] == ' ') --j;
    if (j == 0) return true;
    const char c = m[--j];
    if (c == string_mark || c == template_mark || c == regex_mark) return true;
    if (c == ')' || c == ']' || c == '}' || c == ';' || c == '{') return true;
    // A body after an arrow, a return type (`): T {`, `): Promise<T> {`) or a generic base
    // (`extends B<T> {`), and a labelled or `case` block (`lbl: {`, `case 1: {`).
    if (c == '>' || c == ':') return true;
    if (c == '.') return is_number_dot(m, j);
    if (is_word(c)) {
        const std::string w = keyword_before(m, j + 1);
        return !is_one_of(w, expression_keywords) || is_one_of(w, block_keywords);
    }
    return false;
}

// The place of the bracket that the `)` or `}` at j closes.
std::size_t opening_of(const std::string& m, std::size_t j) {
    const char close = m[j];
    const char opening = close == ')' ? '(' : '{';
    std::size_t depth = 0;
    for (;; --j) {
        if (m[j] == close) ++depth;
        if (m[j] == opening && --depth == 0) return j;
    }
}

bool regex_may_begin(const std::string& m, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && m[j - 1] == ' ') --j;
    if (j == 0) return true;
    const char c = m[--j];
    if (c == string_mark || c == template_mark || c == regex_mark || c == ']') return false;
    if (c == '}') return brace_opens_block(m, opening_of(m, j));
    if (c == '.') return !is_number_dot(m, j);
    if (c == ')') {
        std::size_t k = opening_of(m, j);
        while (k > 0 && m[k - 1] == ' ') --k;
        return is_one_of(keyword_before(m, k), condition_keywords);
    }
    if (c == '+' || c == '-') {
        std::size_t run = 0;
        while (run <= j && m[j - run] == c) ++run;
        return run % 2 == 1;
    }
    if (is_word(c)) return is_one_of(keyword_before(m, j + 1), expression_keywords);
    return true;
}

reading read_marks(std::string_view t) {
    const std::size_t n = t.size();
    reading r{std::string(n, '\0'), std::vector<std::size_t>(n, 0), std::vector<std::size_t>(n, 0), {}, {}, npos};
    std::string& m = r.marks;
    std::vector<std::pair<char, std::size_t>> stack;
    auto mark = [&](std::size_t from, std::size_t to, char c) {
        for (std::size_t k = from; k < to && k < n; ++k) m[k] = c;
    };
    // Template text from i: the place after it, or npos when not closed.
    auto template_text = [&](std::size_t i, std::size_t literal_start) -> std::size_t {
        while (i < n) {
            if (t[i] == '`') {
                m[i] = template_mark;
                return i + 1;
            }
            if (t.substr(i, 2) == "${") {
                m[i] = template_mark;
                m[i + 1] = '(';
                stack.emplace_back('`', literal_start);
                return i + 2;
            }
            const std::size_t step = t[i] == '\\' ? 2 : 1;
            mark(i, i + step, template_mark);
            i += step;
        }
        return npos;
    };
    // A `#!` line, with the byte-order mark before it, is a comment up to its line terminator.
    std::size_t i = 0;
    if (hashbang_at(t) != npos) {
        for (; i < n && !line_end_at(t, i); ++i) m[i] = ' ';
    }
    while (i < n) {
        const char c = t[i];
        if ((i == 0 || t[i - 1] == '\n') && stack.empty() && t.substr(i).starts_with("import") && i + 6 < n) {
            std::size_t after = i + 6;
            if (tolvane::text::is_white_space(tolvane::text::decode_utf8(t, after))) r.starts.push_back(i);
        }
        if (const std::size_t b = blank_at(t, i)) {
            if (c == '\n' && stack.empty()) r.top_level_feeds.push_back(i);
            mark(i, i + b, ' ');
            i += b;
        } else if (t.substr(i, 2) == "//") {
            for (; i < n && !line_end_at(t, i); ++i) m[i] = ' ';
        } else if (t.substr(i, 2) == "/*") {
            const std::size_t close = t.find("*/", i + 2);
            if (close == npos) {
                r.failure = i;
                return r;
            }
            mark(i, close + 2, ' ');
            std::fill(r.comment_end.begin() + static_cast<std::ptrdiff_t>(i),
                      r.comment_end.begin() + static_cast<std::ptrdiff_t>(close + 2), close + 2);
            i = close + 2;
        } else if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < n && t[j] != c && t[j] != '\n' && t[j] != '\r') {
                j += t.substr(j, 3) == "\\\r\n" ? 3 : t[j] == '\\' ? 2 : 1;
            }
            if (j >= n || t[j] != c) {
                r.failure = i;
                return r;
            }
            mark(i, j + 1, string_mark);
            r.string_end[i] = j + 1;
            i = j + 1;
        } else if (c == '`') {
            m[i] = template_mark;
            const std::size_t after = template_text(i + 1, i);
            if (after == npos) {
                r.failure = i;
                return r;
            }
            i = after;
        } else if (c == '/' && regex_may_begin(m, i)) {
            std::size_t j = i + 1;
            bool in_class = false;
            while (j < n && !line_end_at(t, j) && (t[j] != '/' || in_class)) {
                if (t[j] == '\\') {
                    if (j + 1 >= n || line_end_at(t, j + 1)) break;
                    ++j;
                } else if (t[j] == '[') {
                    in_class = true;
                } else if (t[j] == ']') {
                    in_class = false;
                }
                ++j;
            }
            if (j >= n || t[j] != '/') {
                r.failure = i;
                return r;
            }
            mark(i, j + 1, regex_mark);
            i = j + 1;
        } else if (c == ')' || c == ']' || c == '}') {
            if (stack.empty()) {
                r.failure = i;
                return r;
            }
            const auto [kind, start] = stack.back();
            if (c == '}' && kind == '`') {
                stack.pop_back();
                m[i] = ')';
                const std::size_t after = template_text(i + 1, start);
                if (after == npos) {
                    r.failure = start;
                    return r;
                }
                i = after;
                continue;
            }
            if (kind != (c == ')' ? '(' : c == ']' ? '[' : '{')) {
                r.failure = i;
                return r;
            }
            stack.pop_back();
            m[i++] = c;
        } else {
            if (c == '(' || c == '[' || c == '{') stack.emplace_back(c, i);
            // A control byte in code is punctuation; its mark must not look like a literal's.
            m[i++] = static_cast<unsigned char>(c) <= regex_mark ? '?' : c;
        }
    }
    if (!stack.empty()) r.failure = stack.front().second;
    return r;
}

// The end of the statement at `start` (npos: not a declaration) and the place last
// looked at; `unreadable` when that place is at or after `stop`.
struct statement {
    std::size_t end = npos;
    std::size_t examined = 0;
    bool unreadable = false;
};

statement read_statement(std::string_view t, const reading& r, std::size_t start, std::size_t stop) {
    const std::size_t n = t.size();
    const std::string& m = r.marks;
    const std::size_t limit = std::min(n, stop);
    auto skip = [&](std::size_t p) {
        while (p < limit && m[p] == ' ') ++p;
        return p;
    };
    auto run = [&](std::size_t p) {
        while (p < limit && is_word(m[p])) ++p;
        return p;
    };
    // The end of the name or number at p (a number with its one `.`: `1.`, `1.5`, `.5`).
    auto word_end = [&](std::size_t p) {
        if (m[p] == '.' && p + 1 < limit && is_digit(m[p + 1])) return run(p + 1);
        const std::size_t q = run(p);
        return q > p && is_digit(m[p]) && q < limit && m[q] == '.' ? run(q + 1) : q;
    };
    statement out;
    out.unreadable = true;
    std::size_t pos = start + 6;
    std::size_t braces = 0;
    std::size_t end = 0;
    for (;;) {
        const std::size_t p = skip(pos);
        if (p >= stop) return out;
        if (p >= n) return statement{npos, n, false};
        const char c = m[p];
        if (r.string_end[p] != 0) {
            if (braces == 0) {
                end = r.string_end[p];
                break;
            }
            pos = r.string_end[p];
        } else if (c == '{') {
            ++braces;
            pos = p + 1;
        } else if (c == '}' && braces > 0) {
            --braces;
            pos = p + 1;
        } else if (c == '*' || c == ',') {
            pos = p + 1;
        } else if (word_end(p) > p) {
            pos = word_end(p);
        } else {
            return statement{npos, p, false};
        }
    }
    std::size_t p = skip(end);
    if (p >= stop) return out;
    const std::size_t after_word = p < n ? word_end(p) : p;
    const std::string_view w = t.substr(p, after_word - p);
    if (w == "with" || (w == "assert" && t.substr(end, p - end).find('\n') == npos)) {
        const std::size_t q = skip(after_word);
        if (q >= stop) return out;
        if (q >= n || m[q] != '{') return statement{end, q, false};
        std::size_t depth = 0;
        std::size_t k = q;
        for (;; ++k) {
            if (k >= stop) return out;
            if (m[k] == '{') ++depth;
            if (m[k] == '}' && --depth == 0) break;
        }
        end = k + 1;
        p = skip(end);
        if (p >= stop) return out;
    }
    if (p < n && m[p] == ';') return statement{p + 1, p, false};
    return statement{end, p, false};
}

// Where the rest of the line on which a statement ends at `end` begins: past each block
// comment that holds the first line feed after it.
std::size_t rest_of_line_from(std::string_view t, const reading& r, std::size_t end) {
    std::size_t p = end;
    for (;;) {
        const std::size_t q = t.find('\n', p);
        if (q == npos || r.comment_end[q] == 0) return p;
        p = r.comment_end[q];
    }
}

// Where the line that goes on at `from` ends for code: its first top-level line feed at
// or after `from`; the end of the text when the text ends first, npos (not known) when it
// stops being readable first.
std::size_t code_line_end(std::string_view t, const reading& r, std::size_t from) {
    const auto feed = std::lower_bound(r.top_level_feeds.begin(), r.top_level_feeds.end(), from);
    if (feed != r.top_level_feeds.end()) return *feed;
    return r.failure == npos ? t.size() : npos;
}

tolvane::rewriter::import_reading import_statements(std::string_view t) {
    const reading r = read_marks(t);
    const std::size_t stop = r.failure == npos ? t.size() + 1 : r.failure;
    tolvane::rewriter::import_reading out{{}, r.failure, npos};
    if (const std::size_t at = hashbang_at(t); at != npos) {
        std::size_t terminator = at;
        while (terminator < t.size() && !line_end_at(t, terminator)) ++terminator;
        out.hashbang_line_end = code_line_end(t, r, terminator);
    }
    std::size_t busy = 0;
    for (const std::size_t start : r.starts) {
        if (start < busy) continue;  // a later line of the statement before
        const statement s = read_statement(t, r, start, stop);
        if (s.unreadable) {
            out.readable_end = start;
            return out;
        }
        // A declaration's line goes on after its end, any other statement's from its first
        // code after the word `import`: the white space and comments after the word belong
        // to its first line, so `import` alone on its line goes on on the next.
        std::size_t anchor = s.end;
        if (anchor == npos) {
            anchor = start + 6;
            while (anchor < t.size() && r.marks[anchor] == ' ') ++anchor;
        }
        out.statements.push_back(
            {start, s.end, s.end == npos ? npos : rest_of_line_from(t, r, s.end), code_line_end(t, r, anchor)});
        busy = s.examined;
    }
    if (r.failure != npos && !out.statements.empty() && busy >= r.failure) {
        out.readable_end = out.statements.back().start;
        out.statements.pop_back();
    }
    return out;
}

// Where the import line goes, from the reading and the patterns alone.
std::size_t insertion_point(std::string_view t) {
    const auto reading = import_statements(t);
    if (reading.readable_end != npos) {
        const std::size_t end = import_pair().plain.end_of_last_match(t, reading.readable_end);
        if (end != npos) return end;
    }
    const auto& after_line = rest_of_import_line();
    if (reading.statements.empty()) {
        // Nothing may come before a `#!` line; where its line does not end for code, the
        // import goes after its first line feed.
        if (hashbang_at(t) == npos) return npos;
        const std::size_t end = reading.hashbang_line_end;
        return after_line.end_of_match_at(t, end != npos ? end : 0);
    }
    const auto& last = reading.statements.back();
    if (last.line_end != npos) return after_line.end_of_match_at(t, last.line_end);
    // The text stops being readable before the line ends for code: as the import-line
    // pattern places it, past the block comments that run on from a declaration's line.
    if (last.end == npos) return import_pair().plain.end_of_match_at(t, last.start);
    return after_line.end_of_match_at(t, last.rest_from);
}

}  // namespace plain

// Each fixed pattern gives the same result with its match starts as without them.
void check_match_starts(const std::string& text, const std::string& schema_name) {
    for (std::size_t i = 0; i < tolvane::rewriter::rewrite_rules.size(); ++i) {
        const auto& rule = tolvane::rewriter::rewrite_rules[i];
        const std::string replacement = std::string(rule.before_name) + schema_name + std::string(rule.after_name);
        require(rule_pairs()[i].fast.replace_all(text, replacement) ==
                rule_pairs()[i].plain.replace_all(text, replacement));
    }
    require(import_pair().fast.end_of_last_match(text) == import_pair().plain.end_of_last_match(text));
}

void check_import_statements(std::string_view text) {
    const auto lexed = tolvane::rewriter::read_import_statements(text);
    const auto read = plain::import_statements(text);
    require(lexed.readable_end == read.readable_end);
    require(lexed.statements.size() == read.statements.size());
    for (std::size_t i = 0; i < read.statements.size(); ++i) {
        require(lexed.statements[i].start == read.statements[i].start);
        require(lexed.statements[i].end == read.statements[i].end);
        require(lexed.statements[i].rest_from == read.statements[i].rest_from);
        require(lexed.statements[i].line_end == read.statements[i].line_end);
    }
    // Only a text with a `#!` line has an end of it to compare.
    if (plain::hashbang_at(text) != npos) require(lexed.hashbang_line_end == read.hashbang_line_end);
}

// The content of a single-quoted JavaScript literal read back: nothing when it holds a
// quote, a line feed or a carriage return that is not escaped, or an escape it should not.
std::optional<std::string> read_literal(std::string_view content) {
    std::string out;
    for (std::size_t i = 0; i < content.size();) {
        const char c = content[i];
        if (c == '\'' || c == '\n' || c == '\r') return std::nullopt;
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= content.size()) return std::nullopt;
        const char e = content[i + 1];
        const std::size_t digits = e == 'u' ? 4 : e == 'x' ? 2 : 0;
        if (digits > 0) {
            if (i + 2 + digits > content.size()) return std::nullopt;
            char32_t value = 0;
            for (const char h : content.substr(i + 2, digits)) {
                const int d = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
                if (d < 0) return std::nullopt;
                value = value * 16 + static_cast<char32_t>(d);
            }
            tolvane::text::append_utf8(out, value);
            i += 2 + digits;
        } else if (e == '\\' || e == '\'' || e == 'n' || e == 'r') {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The whole result: the rule applied with the name as given (a marker in the template,
// replaced by the name afterwards, so that no `$` rule can touch it), then the import
// line where the plain reading puts it, its path read back unchanged from its literal.
void check_result(const std::string& source, const std::string& endpoint, const std::string& schema_name,
                  const std::string& import_path, const std::string& out) {
    using tolvane::text::contains;
    if (contains(source, std::string_view("\0", 1))) return;
    const std::string marker("\0name\0", 6);
    std::string rewritten = source;
    bool applied = false;
    for (std::size_t i = 0; i < tolvane::rewriter::rewrite_rules.size() && !applied; ++i) {
        const auto& rule = tolvane::rewriter::rewrite_rules[i];
        if (rule.needs_endpoint && !contains(source, tolvane::rewriter::trim_endpoint(endpoint))) continue;
        const auto replaced = rule_pairs()[i].plain.replace_all(
            source, std::string(rule.before_name) + marker + std::string(rule.after_name));
        if (!replaced) continue;
        applied = true;
        rewritten.clear();
        for (std::size_t at = 0; at < replaced->size();) {
            const std::size_t hit = replaced->find(marker, at);
            rewritten.append(*replaced, at, hit == npos ? npos : hit - at);
            if (hit == npos) break;
            rewritten += schema_name;
            at = hit + marker.size();
        }
    }
    if (!applied && !contains(source, schema_name)) return require(out == source);
    if (contains(rewritten, "import { " + schema_name + " }") || contains(rewritten, "import {" + schema_name + "}")) {
        return require(out == rewritten);
    }
    if (!tolvane::text::is_valid_utf8(rewritten)) return;  // the pattern's `.` is only promised for UTF-8
    const std::size_t at = plain::insertion_point(rewritten);
    const std::string before = at == npos ? std::string() : rewritten.substr(0, at) + "\n";
    const std::string after = at == npos ? rewritten : rewritten.substr(at);
    const std::string head = before + "import { " + schema_name + " } from '";
    const std::string tail = "';\n" + after;
    require(out.size() >= head.size() + tail.size() && out.starts_with(head) && out.ends_with(tail));
    const auto path = read_literal(std::string_view(out).substr(head.size(), out.size() - head.size() - tail.size()));
    require(path && *path == import_path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string endpoint = input.ConsumeRandomLengthString(64);
    const std::string schema_name = input.ConsumeRandomLengthString(32);
    const std::string import_path = input.ConsumeRandomLengthString(32);
    (void)input.ConsumeRandomLengthString(8);  // the extension, which the module ignores
    const std::string source = input.ConsumeRemainingBytesAsString();

    const std::string out = tolvane::rewriter::rewrite_with(patterns(), source, endpoint, schema_name, import_path);
    // Any change either adds the import line or rewrites with a template holding the
    // name, or stops short of the import because a probe holding the name is there.
    require(out == source || tolvane::text::find(out, schema_name) != npos);
    // Matches and the insertion point fall between characters, so valid text stays valid.
    using tolvane::text::is_valid_utf8;
    require(!is_valid_utf8(source) || !is_valid_utf8(schema_name) || !is_valid_utf8(import_path) || is_valid_utf8(out));
    check_match_starts(source, schema_name);
    check_import_statements(source);
    check_result(source, endpoint, schema_name, import_path, out);
    return 0;
}
