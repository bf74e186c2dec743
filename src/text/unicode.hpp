// Unicode text rules shared by the engines: trimming, case mappings, properties, lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Invalid UTF-8: texts from Python are valid and files are validated before use, so
// these helpers only promise to stay inside the text and to keep its bytes. An
// ill-formed sequence (its maximal prefix that could begin a valid sequence, at least
// one byte) counts as one character that has no property: it is never white space,
// never cased, never case-ignorable, and case mappings copy its bytes unchanged.

namespace tolvane::text {

// Character properties of one code point (Unicode 15.0); false beyond U+10FFFF.
bool is_white_space(char32_t c);    // White_Space
bool is_alphabetic(char32_t c);     // Alphabetic
bool is_decimal_digit(char32_t c);  // general category Nd
bool is_letter_number(char32_t c);  // Nl
bool is_other_number(char32_t c);   // No
bool is_numeric(char32_t c);        // Nd, Nl or No
bool is_alphanumeric(char32_t c);   // Alphabetic, Nd, Nl or No

// Removes White_Space characters at both ends of UTF-8 text.
std::string_view trim(std::string_view s);
std::string_view trim_start(std::string_view s);
std::string_view trim_end(std::string_view s);

// The maximal runs of characters that are not White_Space, in order.
std::vector<std::string_view> split_white_space(std::string_view s);

// Full case mappings of UTF-8 text (U+00DF upper-cases to "SS"; lower-casing applies
// the final-sigma rule). Language-sensitive mappings are not applied.
// Final sigma: U+03A3 lower-cases to U+03C2 when the nearest character before it that
// is not Case_Ignorable is Cased, and the nearest one after it that is not
// Case_Ignorable is not Cased or does not exist; otherwise to U+03C3. This is how
// Python's str.lower() reads the rule.
std::string to_upper(std::string_view s);
// Appends the upper-case mapping of s to out, without a temporary string.
void append_upper(std::string& out, std::string_view s);
std::string to_lower(std::string_view s);
// The first character replaced by its full upper-case mapping, the rest unchanged.
std::string to_upper_first(std::string_view s);

// Lines split at each line feed; a carriage return before the line feed goes with it;
// a final line feed adds no empty line; an empty text has no lines. A carriage return
// elsewhere stays in its line.
std::vector<std::string_view> split_lines(std::string_view s);

// Decodes one code point starting at s[i] (i < s.size()) and advances i past it. An
// ill-formed sequence gives U+FFFD and advances i past it (at least one byte).
char32_t decode_utf8(std::string_view s, std::size_t& i);
// Appends the UTF-8 form of c; a surrogate or a value beyond U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t c);
// Whether the bytes are valid UTF-8 (no overlong form, surrogate or value beyond
// U+10FFFF, no truncated sequence). Runs of ASCII are checked 16 bytes at a time.
bool is_valid_utf8(std::string_view s);
// The bytes with each ill-formed sequence replaced by U+FFFD (as Python's
// bytes.decode("utf-8", "replace") does); valid text comes back unchanged.
std::string replace_invalid_utf8(std::string_view s);

}  // namespace tolvane::text
