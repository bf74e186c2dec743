// Putting values from outside input into generated test source so that they stay data:
// string literals, docstrings and header comments of the vitest and pytest files.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::contracts {

// The content of a single-quoted JavaScript string literal: backslash, single quote,
// line feed and carriage return written as escapes. An "@" that begins
// "@vitest-environment" or "@jest-environment" is written as \u0040: the test runner
// reads those words anywhere in a file's text as its choice of environment.
void append_javascript_string(std::string& out, std::string_view s);

// The content of a single-quoted Python string literal: backslash, single quote, line
// feed and carriage return written as escapes.
void append_python_string(std::string& out, std::string_view s);

// The content of a triple-double-quoted docstring: backslashes doubled and double
// quotes escaped, so nothing can close it; a line feed or carriage return is written
// as a backslash and n or r that stay in the docstring's text, so that no line of it
// can begin with a doctest prompt.
void append_docstring(std::string& out, std::string_view s);

// Text on a header comment line of the vitest file: line feed and carriage return as
// \n and \r, the line separators U+2028 and U+2029 as \u2028 and \u2029 (all four end
// a JavaScript comment), and the environment words as above. Nothing else changes.
void append_javascript_comment(std::string& out, std::string_view s);

// Text on the first comment line of the pytest file: line feed and carriage return as
// \n and \r, and the ":" or "=" right after "coding" as \x3a or \x3d, so that the line
// never declares the file's source encoding.
void append_python_comment(std::string& out, std::string_view s);

}  // namespace tolvane::contracts
