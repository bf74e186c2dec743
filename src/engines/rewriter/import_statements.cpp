// Finds the import statements at the top level of JavaScript or TypeScript code, and how far each runs.
#include "engines/rewriter/import_statements.hpp"

#include <optional>

#include "common/internal_failure.hpp"
#include "engines/rewriter/script_lexer.hpp"
#include "text/unicode.hpp"

namespace tolvane::rewriter {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Follows a line that the import line may go after, token by token, from a place where
// no bracket is open (a statement's end, a token within a statement not read as a
// declaration, the start of a text that begins with a `#!` line): to the first line feed
// outside every comment, literal, bracket and template substitution, which ends it for
// code (line_end), and, while only block comments have run on over a line end, to where
// the rest of the line begins by the rule of block comments alone (rest_from).
class line_follower {
public:
    // From `from`, a statement's end or the start of the text; with `with_rest`, that
    // rule is followed from there too.
    void start(std::size_t from, bool with_rest) {
        m_following = true;
        m_following_rest = with_rest;
        m_rest_from = with_rest ? from : npos;
        m_line_end = npos;
        m_gap_counts = true;
    }
    // For a statement not read as a declaration, from the token it handed back, with
    // what its reading found before that token (see statement_reading).
    void start_within(std::size_t line_feed, bool gap_counts) {
        start(npos, false);
        if (line_feed != npos) finish(line_feed);
        m_gap_counts = gap_counts;
    }
    bool following() const { return m_following; }

    // The next token of the main reading.
    void pass(const script_token& t, std::string_view text) {
        if (!m_following) return;
        const bool gap_counts = m_gap_counts;
        m_gap_counts = true;
        follow_rest(t.gap);
        if (m_following_rest && text.substr(t.start, t.end - t.start).find('\n') != npos) m_following_rest = false;
        if (gap_counts && t.gap.line_feed != npos && t.depth == 0) {
            finish(t.gap.line_feed);
        } else if (t.kind == token_kind::end) {
            finish(text.size());
        }
    }
    // Where the text stopped being readable, with what lies before that place; the line
    // ends there only when a line feed that counts comes first.
    void stop(const token_gap& gap, std::size_t depth) {
        if (!m_following) return;
        follow_rest(gap);
        finish(m_gap_counts && gap.line_feed != npos && depth == 0 ? gap.line_feed : npos);
    }

    std::size_t line_end() const { return m_line_end; }
    std::size_t rest_from() const { return m_rest_from; }

private:
    void follow_rest(const token_gap& gap) {
        if (!m_following_rest) return;
        if (gap.comment_end != npos) m_rest_from = gap.comment_end;
        if (gap.line_feed != npos) m_following_rest = false;
    }
    void finish(std::size_t line_end) {
        m_line_end = line_end;
        m_following = false;
        m_following_rest = false;
    }

    bool m_following = false;
    bool m_following_rest = false;
    std::size_t m_rest_from = npos;
    std::size_t m_line_end = npos;
    bool m_gap_counts = true;  // a line feed before the next token ends the line
};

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
    const token_gap& last_gap() const { return m_lexer.last_gap(); }
    std::size_t last_gap_depth() const { return m_lexer.last_gap_depth(); }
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
// within it. For a statement not read as a declaration, also the first line feed at the
// top level before the token it handed back and after the first token after its word
// "import" (the white space between the word and that token, which the import-line
// pattern's `\s+` takes whole, belongs to the first line: `import` alone on its line
// goes on on the next), and whether it took a token before the one it handed back.
struct statement_reading {
    std::size_t end = std::string_view::npos;
    std::size_t examined = 0;
    bool unreadable = false;
    std::size_t line_feed = std::string_view::npos;
    bool took_parts = false;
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
        if (out.took_parts && out.line_feed == npos && t->depth == 0) out.line_feed = t->gap.line_feed;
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
        out.took_parts = true;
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
    import_reading out{{}, npos, npos};
    line_follower follower;
    token_stream tokens(text);
    // What the follower follows: the line of the last statement, or before any the `#!`
    // line; its findings go there once it is done.
    bool following_statement = false;
    const bool hashbang = begins_with_hashbang(text);
    auto keep_findings = [&] {
        if (following_statement) {
            out.statements.back().line_end = follower.line_end();
            if (out.statements.back().end != npos) out.statements.back().rest_from = follower.rest_from();
        } else if (hashbang) {
            out.hashbang_line_end = follower.line_end();
        }
    };
    if (hashbang) follower.start(0, false);
    std::size_t last_examined = 0;
    bool settled = false;
    for (;;) {
        settled = settled || (settled_after != npos && tokens.settled_after(settled_after));
        if (settled && !follower.following()) break;
        const script_token* t = tokens.next();
        if (t == nullptr) {
            follower.stop(tokens.last_gap(), tokens.last_gap_depth());
            // Past the place where the reading could stop, only the last line was read on.
            if (!settled) out.readable_end = tokens.failure_position();
            break;
        }
        follower.pass(*t, text);
        if (t->kind == token_kind::end) break;
        if (!begins_import_line(*t, text)) continue;
        // A statement begins at the start of a line, so the line before has been left by then.
        TOLVANE_CHECK(!follower.following(), "an import statement began on a line still followed");
        keep_findings();
        const std::size_t start = t->start;  // `t` is overwritten by the statement's tokens
        const statement_reading statement = read_statement(tokens, text);
        if (statement.unreadable) {
            out.readable_end = start;
            return out;
        }
        out.statements.push_back(import_statement{start, statement.end, statement.end, npos});
        following_statement = true;
        if (statement.end != npos) {
            follower.start(statement.end, true);
        } else {
            follower.start_within(statement.line_feed, statement.took_parts);
        }
        last_examined = statement.examined;
    }
    keep_findings();
    // A bracket left open at the end may lie before the place the last statement looked
    // at: then where that statement ends is not known either.
    if (out.readable_end != npos && !out.statements.empty() && last_examined >= out.readable_end) {
        out.readable_end = out.statements.back().start;
        out.statements.pop_back();
    }
    return out;
}

}  // namespace tolvane::rewriter
