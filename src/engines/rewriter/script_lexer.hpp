// Reads JavaScript or TypeScript text token by token, telling code from comments and literals.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane::rewriter {

enum class token_kind {
    word,            // an identifier, a keyword or a number (with its `.`)
    string,          // a single- or double-quoted literal
    template_piece,  // a template literal, or its part up to "${" or from the "}" after one
    regex,           // a regular-expression literal up to its closing `/` (its flags are a word)
    punctuator,      // one character of punctuation, or "++" or "--"
    end,             // the end of the text
};

struct script_token {
    token_kind kind;
    std::size_t start;
    std::size_t end;
    std::size_t depth;  // brackets and template substitutions open before the token
};

// One pass over the text, in time linear in it. A `/` that begins no comment begins a
// regular-expression literal where an expression can begin, and is division after a
// value: after a name or number, a literal, `]`, a `)` other than one that closes the
// condition of `if`, `while`, `for` or `with`, the `}` of an object literal, and after
// `++` or `--`. After a keyword that takes an expression (`return`, `typeof`, `in`, ...)
// or begins a statement (`do`, `else`) a literal begins, unless the keyword is a
// property name after `.`; after the `}` of a block too. A `{` opens an object literal
// where an expression begins (after an operator, `(`, `[`, `,`, `:`, `?`, `${` or such a
// keyword), and a block or a body anywhere else: at the start, after `;`, `{`, `}`, `)`,
// `]`, `=>`, a literal, or any other name. This is how a lexer decides without a parser.
// JSX is read as plain JavaScript, so its text often cannot be read on. White space is
// the White_Space property and U+FEFF; a name holds every other character beyond ASCII.
class script_lexer {
public:
    explicit script_lexer(std::string_view text) : m_text(text) {}

    // The next token, valid until the next call; null when the text cannot be read on as
    // code, and from then on.
    // failure_position() is then where it stopped being readable: the start of a comment
    // or literal that is not closed (a quoted string or a regular expression also ends
    // unclosed at the end of its line), of a bracket that closes none or one of another
    // kind, or, at the end of the text, of the outermost bracket or template left open.
    const script_token* next();

    std::size_t failure_position() const { return m_failure; }
    // Where the last token ended (once next() has given null, where the white space and
    // comments before the place it stopped at end), and how many brackets and template
    // substitutions are open there.
    std::size_t position() const { return m_at; }
    std::size_t depth() const { return m_open.size(); }

private:
    // What is open, one byte per level so that deep nesting costs little memory: '(',
    // '[', '{' for a block, 'o' for an object literal, 'c' for a `(` right after if,
    // while, for or with, or '`' for a template substitution, whose literal's start is
    // kept in m_template_starts.
    void open(char kind, std::size_t start);
    void close();

    const script_token* fail(std::size_t at);
    bool skip_blanks();  // past white space and comments; false at a comment not closed
    const script_token* template_rest(std::size_t start, std::size_t from, std::size_t literal_start);
    const script_token* quoted(std::size_t start);
    const script_token* regex(std::size_t start);
    const script_token* closing(std::size_t start, char c);
    const script_token* word(std::size_t start);
    const script_token* emit(token_kind kind, std::size_t start, std::size_t end, std::size_t depth);

    std::string_view m_text;
    std::size_t m_at = 0;
    script_token m_token{};  // the one next() gave last
    std::size_t m_failure = 0;
    bool m_failed = false;
    std::vector<char> m_open;
    std::vector<std::size_t> m_template_starts;
    std::size_t m_outermost_start = 0;  // of the bracket or template literal at the bottom of m_open
    bool m_regex_allowed = true;
    bool m_brace_opens_block = true;  // a `{` here opens a block, not an object literal
    bool m_after_dot = false;         // the last token was `.`
    bool m_after_condition = false;   // the last token was if, while, for or with, not a property
};

// In a stretch that the lexer passed over between two tokens (white space and comments
// only, from `from` up to `to`): the first line feed outside every comment, or npos.
// `after_comments` is moved to the end of each block comment before it that holds a line
// feed.
std::size_t line_feed_between_tokens(std::string_view text, std::size_t from, std::size_t to,
                                     std::size_t& after_comments);

}  // namespace tolvane::rewriter
