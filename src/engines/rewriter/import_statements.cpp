// Finds the import statements at the top level of JavaScript or TypeScript code, and how far each runs.
#include "engines/rewriter/import_statements.hpp"

#include <optional>

#include "common/internal_failure.hpp"
#include "engines/rewriter/script_lexer.hpp"
#include "text/unicode.hpp"

namespace tolvane::rewriter {

namespace {

// The lexer's tokens, with room to hand back the few that an import statement looked
// at beyond its end.
class token_stream {
public:
    explicit token_stream(std::string_view text) : m_lexer(text) {}

    // The next token, valid until the next call; null where the text stops being readable.
    const script_token* next() {
        if (m_back_count > 0) {
            m_given = m_back[--m_back_count];
            return &m_given;
        }
        return m_lexer.next();
    }
    // Handed back in reverse order: the last one given back comes first.
    void give_back(const script_token& t) { m_back[m_back_count++] = t; }
    std::size_t failure_position() const { return m_lexer.failure_position(); }
    std::size_t position() const { return m_lexer.position(); }
    // Whether every token so far is taken, the last ends after `place`, and no bracket is open there.
    bool settled_after(std::size_t place) const {
        return m_back_count == 0 && m_lexer.position() > place && m_lexer.depth() == 0;
    }

private:
    script_lexer m_lexer;
    script_token m_back[2]{};
    script_token m_given{};
    std::size_t m_back_count = 0;
};

// Follows the line on which a statement ends, token by token, past the block comments
// on it that run onto later lines, up to the first line feed outside them (or a token
// that holds one), and sets the statement's rest_from on the way.
class line_rest {
public:
    line_rest(std::string_view text, std::vector<import_statement>& statements)
        : m_text(text), m_statements(statements) {}

    // Follows the line of the last statement from its end. A statement begins at the
    // start of a line, so the line of the one before has been left by then.
    void follow() {
        TOLVANE_CHECK(!m_open, "an import statement began on the line of the one before");
        m_open = true;
        m_from = m_statements.back().end;
    }
    bool open() const { return m_open; }

    // The token after the last one passed (or after the statement's end).
    void pass(const script_token& t) {
        if (!m_open) return;
        if (line_feed_between_tokens(m_text, m_from, t.start, m_statements.back().rest_from) !=
                std::string_view::npos ||
            m_text.substr(t.start, t.end - t.start).find('\n') != std::string_view::npos) {
            m_open = false;
            return;
        }
        m_from = t.end;
    }
    // Where the text stopped being readable, after the white space and comments before it.
    void stop_at(std::size_t at) {
        if (!m_open) return;
        line_feed_between_tokens(m_text, m_from, at, m_statements.back().rest_from);
        m_open = false;
    }

private:
    std::string_view m_text;
    std::vector<import_statement>& m_statements;
    bool m_open = false;     // the last statement's line is being followed
    std::size_t m_from = 0;  // where the last token passed ended
};

bool is_punctuator(const script_token& t, std::string_view text, char c) {
    return t.kind == token_kind::punctuator && text[t.start] == c && t.end == t.start + 1;
}

std::string_view spelling(const script_token& t, std::string_view text) {
    return text.substr(t.start, t.end - t.start);
}

// Whether "import" and a White_Space character begin the line at `at`.
bool import_line_at(std::string_view text, std::size_t at) {
    if (at != 0 && text[at - 1] != '\n') return false;
    if (!text.substr(at).starts_with("import") || at + 6 >= text.size()) return false;
    std::size_t after = at + 6;
    return text::is_white_space(text::decode_utf8(text, after));
}

bool begins_import_line(const script_token& t, std::string_view text) {
    return t.kind == token_kind::word && t.depth == 0 && spelling(t, text) == "import" && import_line_at(text, t.start);
}

// What reading one statement gave: its end (npos when not read as a declaration), the
// start of the last token it looked at, and whether the text stopped being readable
// within it.
struct statement_reading {
    std::size_t end = std::string_view::npos;
    std::size_t examined = 0;
    bool unreadable = false;
};

// Reads the statement after its word "import" up to its end.
statement_reading read_statement(token_stream& tokens, std::string_view text) {
    statement_reading out;
    // A copy of the next token, since the statement holds on to a few.
    auto take = [&]() -> std::optional<script_token> {
        const script_token* t = tokens.next();
        if (t == nullptr) {
            out.unreadable = true;
            return std::nullopt;
        }
        out.examined = t->start;
        return *t;
    };
    std::size_t braces = 0;
    std::size_t end = 0;
    for (;;) {
        const auto t = take();
        if (!t) return out;
        if (t->kind == token_kind::string && braces == 0) {
            end = t->end;
            break;
        }
        const bool part = t->kind == token_kind::word || t->kind == token_kind::string ||
                          is_punctuator(*t, text, '*') || is_punctuator(*t, text, ',') ||
                          is_punctuator(*t, text, '{') || (is_punctuator(*t, text, '}') && braces > 0);
        if (!part) {
            tokens.give_back(*t);
            return out;
        }
        if (is_punctuator(*t, text, '{')) ++braces;
        if (is_punctuator(*t, text, '}')) --braces;
    }
    auto after = take();
    if (!after) return out;
    const std::string_view word = after->kind == token_kind::word ? spelling(*after, text) : std::string_view{};
    const bool same_line = text.substr(end, after->start - end).find('\n') == std::string_view::npos;
    if (word == "with" || (word == "assert" && same_line)) {
        const auto open = take();
        if (!open) return out;
        if (!is_punctuator(*open, text, '{')) {
            tokens.give_back(*open);
            tokens.give_back(*after);
            out.end = end;
            return out;
        }
        for (;;) {
            const auto t = take();
            if (!t) return out;
            if (is_punctuator(*t, text, '}') && t->depth == open->depth + 1) {
                end = t->end;
                break;
            }
        }
        after = take();
        if (!after) return out;
    }
    if (is_punctuator(*after, text, ';')) {
        end = after->end;
    } else {
        tokens.give_back(*after);
    }
    out.end = end;
    return out;
}

}  // namespace

std::size_t last_import_line_start(std::string_view text) {
    for (std::size_t at = text.rfind("import"); at != std::string_view::npos; at = text.rfind("import", at - 1)) {
        if (import_line_at(text, at)) return at;
        if (at == 0) break;
    }
    return std::string_view::npos;
}

import_reading read_import_statements(std::string_view text, std::size_t settled_after) {
    import_reading out{{}, std::string_view::npos};
    token_stream tokens(text);
    std::size_t last_examined = 0;
    line_rest rest(text, out.statements);
    bool settled = false;
    for (;;) {
        settled = settled || (settled_after != std::string_view::npos && tokens.settled_after(settled_after));
        if (settled && !rest.open()) return out;
        const script_token* t = tokens.next();
        if (t == nullptr) {
            rest.stop_at(tokens.position());
            // Past the place where the reading could stop, only the last line was read on.
            if (settled) return out;
            out.readable_end = tokens.failure_position();
            break;
        }
        rest.pass(*t);
        if (t->kind == token_kind::end) return out;
        if (!begins_import_line(*t, text)) continue;
        const std::size_t start = t->start;  // `t` is overwritten by the statement's tokens
        const statement_reading statement = read_statement(tokens, text);
        if (statement.unreadable) {
            out.readable_end = start;
            return out;
        }
        out.statements.push_back(import_statement{start, statement.end, statement.end});
        if (statement.end != std::string_view::npos) rest.follow();
        last_examined = statement.examined;
    }
    // A bracket left open at the end may lie before the place the last statement looked
    // at: then where that statement ends is not known either.
    if (!out.statements.empty() && last_examined >= out.readable_end) {
        out.readable_end = out.statements.back().start;
        out.statements.pop_back();
    }
    return out;
}

}  // namespace tolvane::rewriter
