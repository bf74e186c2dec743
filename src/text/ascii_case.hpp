// ASCII-only case changes and comparisons, for texts whose rules change only "A" to "Z" and "a" to "z".
#pragma once

#include <string>
#include <string_view>

namespace tolvane::text {

inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

inline std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

inline std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

// Whether the ASCII-lower-cased `s` is exactly `lower` (which must itself be lower case).
inline bool ascii_lower_equals(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (ascii_lower(s[i]) != lower[i]) return false;
    }
    return true;
}

// Equality that ignores the case of ASCII letters only.
inline bool ascii_equals_ignoring_case(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

// Whether `needle` occurs in `haystack`, A-Z and a-z taken as the same letters.
bool contains_ascii_ignoring_case(std::string_view haystack, std::string_view needle) noexcept;

}  // namespace tolvane::text
