// Escapes text for display inside a message, the way a found string is shown.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::json {

// Appends `text` with a double quote, a backslash, a line feed, a carriage return, a
// tab and a NUL written as \" \\ \n \r \t \0, and every other character that does
// not print (control and format characters, separators other than the space,
// surrogates, private-use and unassigned code points) as \u{hex}. A byte that is not
// part of valid UTF-8 is written as \x{hex}.
void append_display_escaped(std::string& out, std::string_view text);

// Whether a code point prints (used by append_display_escaped).
bool is_printable(char32_t c);

}  // namespace tolvane::json
