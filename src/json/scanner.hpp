// Scans one JSON scalar at the reading position: a string, a number or a keyword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/input.hpp"

namespace tolvane::json {

// A number as read: an integer when it fits, else a double.
struct number {
    enum class kind : std::uint8_t { unsigned_integer, signed_integer, floating };
    kind type = kind::unsigned_integer;
    std::uint64_t u = 0;  // unsigned_integer
    std::int64_t i = 0;   // signed_integer (always negative)
    double d = 0.0;       // floating
};

// Reads a string; the reading position is at its opening quote. On success the
// position is just after the closing quote and `content` holds the string with its
// escapes resolved: a view of the text itself when it has no escape, else of `scratch`.
bool scan_string(input& in, std::string& scratch, std::string_view& content);

// Checks a string like scan_string, keeping nothing.
bool skip_string(input& in);

// Whether the byte c (or -1 at the end) can begin a number: a "-" or a digit.
inline bool starts_number(int c) { return c == '-' || (c >= '0' && c <= '9'); }

// Reads a number; the reading position is at its "-" or first digit. A number too
// large for a double fails with "number out of range".
bool scan_number(input& in, number& out);

// Checks a number's form only (no conversion, so no range failure).
bool skip_number(input& in);

// Reads the keyword `word` ("true", "false" or "null"); the reading position is at its
// first byte, which the caller has matched.
bool scan_keyword(input& in, std::string_view word);

// The found-value text of a number, for type and value messages.
std::string describe_number(const number& n);

}  // namespace tolvane::json
