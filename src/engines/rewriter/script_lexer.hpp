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

// What the white space and comments between two tokens hold.
struct token_gap {
    // The first line feed outside every comment, or npos.
    std::size_t line_feed = std::string_view::npos;
    // The end of the last block comment holding a line feed before that line feed (in the
    // whole stretch when it has none), or npos: where a line that such a comment ran onto
    // goes on.
    std::size_t comment_end = std::string_view::npos;
};

struct script_token {
    token_kind kind;
    std::size_t start;
    std::size_t end;
    std::size_t depth;  // brackets and template substitutions open before the token
    token_gap gap;      // the stretch between the last token (or the start) and this one
};

// One pass over the text, in time linear in it. A `/` that begins no comment begins a
// regular-expression literal where an expression can begin, and is division after a
// value: after a name or number, a literal, `]`, a `)` other than one that closes the
// condition of `if`, `while`, `for` or `with`, the `}` of an object literal, and after
// `++` or `--`. After a keyword that takes an expression (`return`, `typeof`, `in`, ...)
// or begins a statement (`do`, `else`) a literal begins, unless the keyword is a
// property name after `.`; after the `}` of a block too. A `{` opens an object literal
// where an expression begins (after an operator, `(`, `[`, `,`, `?`, `${` or an
// expression keyword), and a block or a body anywhere else: at the start, after `;`,
// `{`, `}`, `)`, `]`, a literal, any other name, and after `:`, `>` and `void`, where
// TypeScript puts bodies (`): void {`, `): Promise<T> {`, `extends B<T> {`) and labelled
// and `case` blocks stand. This is how a lexer decides without a parser, and it misreads
// a few texts that real code does not hold: an object literal after `:`, `>` or `void`
// that is then divided (`x ? {} : {} / 2`, `{ a: {} / 2 }`) is read with a regular
// expression after its `}`, and so is a function expression's body (`x = function () {} /
// 2`). JSX is read as plain JavaScript, so its text often cannot be read on. White space is the White_Space
// property and U+FEFF; a name holds every other character beyond ASCII. A `#!` line at
// the start, or right after a byte-order mark there, is read as a comment.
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
    // Once next() has given null: what the white space and comments before the place it
    // stopped at hold (up to an unclosed comment's start), and how many brackets and
    // template substitutions are open there.
    const token_gap& last_gap() const { return m_gap; }
    std::size_t last_gap_depth() const { return m_gap_depth; }

private:
    // What is open, one byte per level so that deep nesting costs little memory.
    enum opening : char {
        paren = '(',
        bracket = '[',
        block = '{',
        object_literal = 'o',
        condition_paren = 'c',  // a `(` right after if, while, for or with
        substitution = '`',     // its literal's start is kept in m_template_starts
    };
    void open(opening kind, std::size_t start);
    void close();

    const script_token* fail(std::size_t at);
    bool skip_blanks();  // past white space and comments; false at a comment not closed
    // `depth` is the token's: what is open before it.
    const script_token* template_rest(std::size_t start, std::size_t from, std::size_t literal_start,
                                      std::size_t depth);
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
    token_gap m_gap;  // of the stretch that skip_blanks passed last
    std::size_t m_gap_depth = 0;
    std::vector<opening> m_open;
    std::vector<std::size_t> m_template_starts;
    std::size_t m_outermost_start = 0;  // of the bracket or template literal at the bottom of m_open
    bool m_regex_allowed = true;
    bool m_brace_opens_block = true;  // a `{` here opens a block, not an object literal
    bool m_after_dot = false;         // the last token was `.`
    bool m_after_condition = false;   // the last token was if, while, for or with, not a property
};

// Whether the text begins with a `#!` line, right at its start or after a byte-order mark.
bool begins_with_hashbang(std::string_view text);

}  // namespace tolvane::rewriter
