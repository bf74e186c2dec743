// Where the import line goes in a source text: after the last import statement at the top level.
#pragma once

#include <cstddef>
#include <string_view>

#include "engines/rewriter/compiled_pattern.hpp"

namespace tolvane::rewriter {

// The position after which the import line goes (following a line feed of its own), or
// npos for the very start of the text. `import_lines` is the compiled import-line
// pattern.
//
// The last import statement at the top level of the code counts (read_import_statements):
// an `import` line inside a comment, a string, a template literal or a bracket does not,
// nor does a later line of a statement that goes on over several lines. The position is
// the end of the import-line pattern's match from the line feed that ends that
// statement's line for code: the first one after the statement outside every comment,
// literal, bracket and template substitution (code that runs on from the statement's
// line over later lines keeps the import line out of it). The match covers the white
// space after that line feed, up to but not including the last line feed within it (all
// of it when it runs to the end of the text).
//
// Where the text stops being readable as code (a comment or literal left open, a
// bracket that does not match), the pattern's matches from that place on count as they
// are, and when there are none the last statement before it does; when the text stops
// being readable before its line ends, the import line goes after the line on which it
// ends (after a block comment that runs on from there) or, for a statement not read as a
// declaration, at the end of the pattern's match at its start.
//
// With no import statement, a text that begins with a `#!` line (after a byte-order mark,
// if any) gets the import line after that line, placed as after an import statement.
std::size_t import_insertion_point(const compiled_pattern& import_lines, std::string_view text);

}  // namespace tolvane::rewriter
