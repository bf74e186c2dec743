// Finds the import statements at the top level of JavaScript or TypeScript code, and how far each runs.
// Read here token by token (script_lexer), it is one of three readings that must agree:
// the fuzz harness's plain reading (fuzz/ast_polyglot_rewrite_fuzzer.cpp) and the
// tests' Python one (tests/python/_rewrite_reference.py) mark the text character by
// character and decide by looking back, slowly and without tokens, to check this one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane::rewriter {

struct import_statement {
    std::size_t start;  // where its line, and the word "import", begins
    // Just after its module string, the `with {...}` (or `assert {...}` on the same
    // line) that follows it, and a `;` after those; npos when the statement is not read
    // as a declaration (`import x = require(...)`, `import ('m')`, the end of the text).
    std::size_t end;
    // Where the rest of the line on which it ends begins, by the rule of block comments
    // alone: its end, or, when a block comment on that line runs onto a later line, the
    // end of that comment (and so on, for another such comment on the line where it
    // closes). npos with `end`. Where the text stops being readable before line_end is
    // known, the import line still goes after this line.
    std::size_t rest_from;
    // The line feed that ends its line for code: the first one after its end (after the
    // token that follows its word "import" when it is not read as a declaration) that
    // stands outside every comment, literal, bracket and template substitution; the
    // text's size when the text ends before one; npos when the text stops being
    // readable before either.
    std::size_t line_end = std::string_view::npos;
};

struct import_reading {
    std::vector<import_statement> statements;  // in text order, all before readable_end
    // npos when the whole text was read as code; else where it stopped being readable
    // (see script_lexer::failure_position), or the start of the statement that was being
    // read there: what lies from here on is not known to be code or not.
    std::size_t readable_end;
    // For a text that begins with a `#!` line (see begins_with_hashbang): as line_end, from
    // the line terminator that ends that line. npos for any other text.
    std::size_t hashbang_line_end = std::string_view::npos;
};

// The statements that begin a line with "import" and a White_Space character, where the
// line start is code (not inside a comment or literal) outside every bracket and
// template substitution, and is not inside an import statement already begun. Before
// its module string a declaration holds only names, `*`, `,`, braces and, inside the
// braces, quoted names. One pass over the text.
//
// With `settled_after`, the reading stops at the first token end after that place that
// lies outside every bracket and past the line on which the last statement (or the `#!`
// line) ends for code, and counts the text as readable (readable_end npos): when no line
// after that place begins with "import", nothing further can change where the import
// line goes (a later place where the text stops being readable has no import line after
// it, and leaves the statements before it as they are).
import_reading read_import_statements(std::string_view text, std::size_t settled_after = std::string_view::npos);

// The start of the last line that begins with "import" and a White_Space character, or npos.
std::size_t last_import_line_start(std::string_view text);

}  // namespace tolvane::rewriter
