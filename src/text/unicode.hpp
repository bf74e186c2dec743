// Unicode text rules shared by the engines: trimming, case mappings, properties, lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::text {

// Character properties of one code point (Unicode 15.0).
bool is_white_space(char32_t c);  // White_Space
bool is_alphabetic(char32_t c);   // Alphabetic
bool is_decimal_digit(char32_t c);  // general category Nd
bool is_letter_number(char32_t c);  // Nl
bool is_other_number(char32_t c);   // No

// Removes White_Space characters at both ends of UTF-8 text.
std::string_view trim(std::string_view s);
std::string_view trim_start(std::string_view s);
std::string_view trim_end(std::string_view s);

// Full case mappings of UTF-8 text (U+00DF upper-cases to "SS"; lower-casing applies
// the final-sigma rule).
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

// Lines split at each line feed; a carriage return before the line feed goes with it;
// a final line feed adds no empty line.
std::vector<std::string_view> split_lines(std::string_view s);

// Decodes one code point of valid UTF-8 starting at s[i] and advances i.
char32_t decode_utf8(std::string_view s, std::size_t& i);
// Appends the UTF-8 form of c.
void append_utf8(std::string& out, char32_t c);
// Whether the bytes are valid UTF-8.
bool is_valid_utf8(std::string_view s);

}  // namespace tolvane::text
