// Reads JavaScript or TypeScript text token by token, telling code from comments and literals.
#include "engines/rewriter/script_lexer.hpp"

#include <array>

#include "text/ascii.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace tolvane::rewriter {

namespace {

// What a keyword tells about the next `/`, `(` or `{`.
enum class keyword { none, expression, void_type, statement, condition };

// Keywords after which an expression, and so a regular-expression literal or an object
// literal, can begin: return, typeof, instanceof, in, of, new, delete, throw, case,
// yield, await; void, after which an expression begins too, but a `{` is the body that
// a TypeScript return type `void` leads to; those after which a statement begins, so
// that a `{` opens a block: do, else; and those whose parenthesised condition a
// statement follows: if, while, for, with. Sorted out by length and first letter, since
// every name of the text comes here.
keyword keyword_of(std::string_view w) {
    if (w.size() < 2 || w.size() > 10) return keyword::none;
    auto is = [&](std::string_view k) { return w == k; };
    switch (w[0]) {
        case 'a': return is("await") ? keyword::expression : keyword::none;
        case 'c': return is("case") ? keyword::expression : keyword::none;
        case 'd':
            if (is("delete")) return keyword::expression;
            return is("do") ? keyword::statement : keyword::none;
        case 'e': return is("else") ? keyword::statement : keyword::none;
        case 'f': return is("for") ? keyword::condition : keyword::none;
        case 'i':
            if (is("in") || is("instanceof")) return keyword::expression;
            return is("if") ? keyword::condition : keyword::none;
        case 'n': return is("new") ? keyword::expression : keyword::none;
        case 'o': return is("of") ? keyword::expression : keyword::none;
        case 'r': return is("return") ? keyword::expression : keyword::none;
        case 't': return is("typeof") || is("throw") ? keyword::expression : keyword::none;
        case 'v': return is("void") ? keyword::void_type : keyword::none;
        case 'w':
            if (is("while") || is("with")) return keyword::condition;
            return keyword::none;
        case 'y': return is("yield") ? keyword::expression : keyword::none;
        default: return keyword::none;
    }
}

// ASCII bytes by what they are in code; every byte from 0x80 on is decoded instead.
enum class byte_class : unsigned char { other, blank, word };

constexpr std::array<byte_class, 128> ascii_classes = [] {
    std::array<byte_class, 128> table{};
    for (unsigned c = 0; c < 128; ++c) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) table[c] = byte_class::blank;
        if (text::is_ascii_word(static_cast<char>(c)) || c == '$' || c == '#' || c == '\\') table[c] = byte_class::word;
    }
    return table;
}();

// The length of the character at s[i] beyond ASCII, and whether it is white space
// (White_Space or U+FEFF); any other such character belongs to a name.
std::size_t wide_length(std::string_view s, std::size_t i, bool& blank) {
    std::size_t next = i;
    const char32_t c = text::decode_utf8(s, next);
    blank = text::is_white_space(c) || c == 0xFEFF;
    return next - i;
}

// The length of the white-space character at s[i], or 0.
inline std::size_t blank_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return ascii_classes[b] == byte_class::blank ? 1 : 0;
    bool blank = false;
    const std::size_t n = wide_length(s, i, blank);
    return blank ? n : 0;
}

// The length of the name character at s[i], or 0.
inline std::size_t word_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return ascii_classes[b] == byte_class::word ? 1 : 0;
    bool blank = false;
    const std::size_t n = wide_length(s, i, blank);
    return blank ? 0 : n;
}

// The length of the line terminator at s[i] (line feed, carriage return, U+2028,
// U+2029), or 0.
inline std::size_t terminator_length(std::string_view s, std::size_t i) {
    if (s[i] == '\n' || s[i] == '\r') return 1;
    if (s[i] == '\xE2' && i + 2 < s.size() && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9'))
        return 3;
    return 0;
}

}  // namespace

void script_lexer::open(opening kind, std::size_t start) {
    if (m_open.empty()) m_outermost_start = start;
    m_open.push_back(kind);
    if (kind == substitution) m_template_starts.push_back(start);
}

void script_lexer::close() {
    if (m_open.back() == substitution) m_template_starts.pop_back();
    m_open.pop_back();
}

const script_token* script_lexer::fail(std::size_t at) {
    m_failed = true;
    m_failure = at;
    return nullptr;
}

const script_token* script_lexer::emit(token_kind kind, std::size_t start, std::size_t end, std::size_t depth) {
    m_at = end;
    m_after_dot = false;
    m_after_condition = false;
    m_token = script_token{kind, start, end, depth, m_gap};
    return &m_token;
}

bool script_lexer::skip_blanks() {
    m_gap = token_gap{};
    m_gap_depth = m_open.size();
    if (m_at == 0 && begins_with_hashbang(m_text)) {
        while (m_at < m_text.size() && terminator_length(m_text, m_at) == 0) ++m_at;
    }
    constexpr std::size_t npos = std::string_view::npos;
    while (m_at < m_text.size()) {
        if (const std::size_t n = blank_length(m_text, m_at)) {
            if (m_text[m_at] == '\n' && m_gap.line_feed == npos) m_gap.line_feed = m_at;
            m_at += n;
        } else if (m_text[m_at] != '/' || m_at + 1 == m_text.size()) {
            return true;
        } else if (m_text[m_at + 1] == '/') {
            while (m_at < m_text.size() && terminator_length(m_text, m_at) == 0) ++m_at;
        } else if (m_text[m_at + 1] == '*') {
            const std::size_t close = text::find(m_text, "*/", m_at + 2);
            if (close == npos) {
                fail(m_at);
                return false;
            }
            if (m_gap.line_feed == npos && m_text.substr(m_at, close - m_at).find('\n') != npos)
                m_gap.comment_end = close + 2;
            m_at = close + 2;
        } else {
            return true;
        }
    }
    return true;
}

const script_token* script_lexer::next() {
    if (m_failed || !skip_blanks()) return nullptr;
    const std::size_t start = m_at;
    const std::size_t depth = m_open.size();
    if (start == m_text.size()) {
        if (!m_open.empty()) return fail(m_outermost_start);
        return emit(token_kind::end, start, start, depth);
    }
    const char c = m_text[start];
    const bool fraction = c == '.' && start + 1 < m_text.size() && text::is_ascii_digit(m_text[start + 1]);
    if (fraction || word_length(m_text, start) != 0) return word(start);
    switch (c) {
        case '\'':
        case '"': return quoted(start);
        case '`': return template_rest(start, start + 1, start, depth);
        case '/':
            if (m_regex_allowed) return regex(start);
            m_regex_allowed = true;
            m_brace_opens_block = false;
            return emit(token_kind::punctuator, start, start + 1, depth);
        case ')':
        case ']':
        case '}': return closing(start, c);
        default: break;
    }
    const bool after_condition = m_after_condition;
    const bool doubled = (c == '+' || c == '-') && start + 1 < m_text.size() && m_text[start + 1] == c;
    const bool dot = c == '.';
    if (c == '(') open(after_condition ? condition_paren : paren, start);
    if (c == '[') open(bracket, start);
    if (c == '{') open(m_brace_opens_block ? block : object_literal, start);
    // A value before `++` or `--` is the usual case (`i++ / 2`).
    m_regex_allowed = !doubled;
    // After `;` and `{` a statement begins; after the `>` of `=>` or of a TypeScript
    // generic (`extends B<T> {`) and after a `:` (a return type, a label, a `case`) a
    // body or a block does.
    m_brace_opens_block = c == ';' || c == '{' || c == '>' || c == ':';
    const script_token* t = emit(token_kind::punctuator, start, start + (doubled ? 2 : 1), depth);
    m_after_dot = dot;
    return t;
}

const script_token* script_lexer::word(std::size_t start) {
    auto word_end = [this](std::size_t end) {
        while (end < m_text.size()) {
            const std::size_t n = word_length(m_text, end);
            if (n == 0) break;
            end += n;
        }
        return end;
    };
    // A number takes its one `.` whole (`1.`, `1.5`, `1.e3`, `.5`): a `/` after `1.` divides.
    std::size_t end = word_end(m_text[start] == '.' ? start + 1 : start);
    if (end < m_text.size() && m_text[end] == '.' && text::is_ascii_digit(m_text[start])) end = word_end(end + 1);
    // A number, or a keyword that is a property name after `.`, is a value too.
    const keyword k = m_after_dot ? keyword::none : keyword_of(m_text.substr(start, end - start));
    m_regex_allowed = k == keyword::expression || k == keyword::void_type || k == keyword::statement;
    m_brace_opens_block = k != keyword::expression;
    const script_token* t = emit(token_kind::word, start, end, m_open.size());
    m_after_condition = k == keyword::condition;
    return t;
}

const script_token* script_lexer::quoted(std::size_t start) {
    const char quote = m_text[start];
    std::size_t i = start + 1;
    while (i < m_text.size()) {
        const char c = m_text[i];
        if (c == quote) {
            m_regex_allowed = false;
            m_brace_opens_block = true;
            return emit(token_kind::string, start, i + 1, m_open.size());
        }
        if (c == '\n' || c == '\r') break;
        if (c == '\\') {
            // An escaped line end continues the literal; "\r\n" is one line end.
            if (i + 2 < m_text.size() && m_text[i + 1] == '\r' && m_text[i + 2] == '\n') ++i;
            i += 2;
        } else {
            ++i;
        }
    }
    return fail(start);
}

const script_token* script_lexer::template_rest(std::size_t start, std::size_t from, std::size_t literal_start,
                                                std::size_t depth) {
    for (std::size_t i = from; i < m_text.size();) {
        const char c = m_text[i];
        if (c == '`') {
            m_regex_allowed = false;
            m_brace_opens_block = true;
            return emit(token_kind::template_piece, start, i + 1, depth);
        }
        if (c == '$' && i + 1 < m_text.size() && m_text[i + 1] == '{') {
            open(substitution, literal_start);
            m_regex_allowed = true;
            m_brace_opens_block = false;
            return emit(token_kind::template_piece, start, i + 2, depth);
        }
        i += c == '\\' ? 2 : 1;
    }
    return fail(literal_start);
}

const script_token* script_lexer::regex(std::size_t start) {
    bool in_class = false;
    for (std::size_t i = start + 1; i < m_text.size();) {
        if (terminator_length(m_text, i) != 0) break;
        const char c = m_text[i];
        if (c == '\\') {
            if (i + 1 >= m_text.size() || terminator_length(m_text, i + 1) != 0) break;
            i += 2;
            continue;
        }
        if (c == '[') in_class = true;
        if (c == ']') in_class = false;
        if (c == '/' && !in_class) {
            m_regex_allowed = false;
            m_brace_opens_block = true;
            return emit(token_kind::regex, start, i + 1, m_open.size());
        }
        ++i;
    }
    return fail(start);
}

const script_token* script_lexer::closing(std::size_t start, char c) {
    if (m_open.empty()) return fail(start);
    const opening top = m_open.back();
    if (c == '}' && top == substitution) {
        const std::size_t literal_start = m_template_starts.back();
        close();
        // Before the `}`, as before any closing bracket, the substitution is still open.
        return template_rest(start, start + 1, literal_start, m_open.size() + 1);
    }
    const bool matches = c == ')'   ? (top == paren || top == condition_paren)
                         : c == ']' ? top == bracket
                                    : (top == block || top == object_literal);
    if (!matches) return fail(start);
    close();
    // After a block a statement begins; after an object literal, as after `)` or `]`, a value ends.
    m_regex_allowed = c == ')' ? top == condition_paren : top == block;
    m_brace_opens_block = true;
    return emit(token_kind::punctuator, start, start + 1, m_open.size() + 1);
}

bool begins_with_hashbang(std::string_view text) {
    return text.starts_with("#!") || text.starts_with("\xEF\xBB\xBF#!");
}

}  // namespace tolvane::rewriter
