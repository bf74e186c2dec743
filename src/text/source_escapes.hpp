// Putting values from outside input into generated JavaScript and Python source so that
// they stay data: string literals, docstrings and comment lines.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::text {

// Every writer below also writes the text-direction controls U+061C, U+200E, U+200F,
// U+202A to U+202E and U+2066 to U+2069 as \uXXXX (upper-case hex): an escape in a
// literal or docstring, the visible text of one in a comment, so that the file shows
// what it runs.

// The content of a single-quoted JavaScript string literal: backslash, single quote,
// line feed and carriage return written as escapes, since each would end the literal or
// change what it holds, and the line separators U+2028 and U+2029 as \u2028 and \u2029,
// which older engines take for line ends inside a literal too. Tools that read a file's
// text act on some words wherever they stand, in a literal as much as in a comment: a
// pragma "@vitest-environment" or "@jest-environment" chooses the environment the file
// runs in, so its "@" is written as \u0040; a "sourceMappingURL=" or "sourceURL="
// directive names a path to open, so the "=" right after either word is written as \x3d.
void append_javascript_string(std::string& out, std::string_view s);

// The content of a single-quoted Python string literal: backslash, single quote, line
// feed and carriage return written as escapes, and NUL as \x00 (Python compiles no
// source text that holds one).
void append_python_string(std::string& out, std::string_view s);

// The content of a triple-double-quoted docstring: backslashes doubled and double
// quotes escaped, so nothing can close it; a line feed or carriage return is written
// as a backslash and n or r that stay in the docstring's text, so that no line of it
// can begin with a doctest prompt; NUL is written as \x00.
void append_docstring(std::string& out, std::string_view s);

// Text on a JavaScript line comment (after "//"): line feed and carriage return as \n
// and \r, the line separators U+2028 and U+2029 as \u2028 and \u2029 (all four end the
// comment), and the words that tools read as above (\u0040, \x3d). Nothing else
// changes.
void append_javascript_comment(std::string& out, std::string_view s);

// Text on a Python comment line: line feed and carriage return as \n and \r (either
// would end the comment), and the ":" or "=" right after "coding" as \x3a or \x3d, so
// that the line never declares the file's source encoding, as a comment on one of a
// file's first two lines otherwise can; NUL as \x00.
void append_python_comment(std::string& out, std::string_view s);

// s upper-cased by full case mapping, then escaped by append_escaped_text.
void append_upper_escaped(std::string& out, std::string_view s,
                          void (*append_escaped_text)(std::string&, std::string_view));

}  // namespace tolvane::text
