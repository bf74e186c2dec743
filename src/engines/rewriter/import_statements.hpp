// Finds the import statements at the top level of JavaScript or TypeScript code, and how far each runs.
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
    // Where the rest of the line on which it ends begins, for placing a line after it:
    // its end, or, when a block comment on that line runs onto a later line, the end of
    // that comment (and so on, for another such comment on the line where it closes).
    // npos with `end`.
    std::size_t rest_from;
};

struct import_reading {
    std::vector<import_statement> statements;  // in text order, all before readable_end
    // npos when the whole text was read as code; else where it stopped being readable
    // (see script_lexer::failure_position), or the start of the statement that was being
    // read there: what lies from here on is not known to be code or not.
    std::size_t readable_end;
};

// The statements that begin a line with "import" and a White_Space character, where the
// line start is code (not inside a comment or literal) outside every bracket and
// template substitution, and is not inside an import statement already begun. Before
// its module string a declaration holds only names, `*`, `,`, braces and, inside the
// braces, quoted names. One pass over the text.
//
// With `settled_after`, the reading stops at the first token end after that place that
// lies outside every bracket and past the line on which the last statement ends, and
// counts the text as readable (readable_end npos): when no line after that place begins
// with "import", nothing further can change where the import line goes (a later place
// where the text stops being readable has no import line after it, and leaves the
// statements before it as they are).
import_reading read_import_statements(std::string_view text, std::size_t settled_after = std::string_view::npos);

// The start of the last line that begins with "import" and a White_Space character, or npos.
std::size_t last_import_line_start(std::string_view text);

}  // namespace tolvane::rewriter
