// ASCII character classes, case changes and comparisons, for rules that speak of ASCII only.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::text {

// Character classes of ASCII alone: every other byte or code point is in none of them.
constexpr bool is_ascii_digit(char32_t c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool is_ascii_letter(char32_t c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_ascii_alphanumeric(char32_t c) noexcept { return is_ascii_letter(c) || is_ascii_digit(c); }
// A letter, a digit or "_".
constexpr bool is_ascii_word(char32_t c) noexcept { return is_ascii_alphanumeric(c) || c == '_'; }

constexpr bool is_ascii_digit(char c) noexcept {
    return is_ascii_digit(static_cast<char32_t>(static_cast<unsigned char>(c)));
}
constexpr bool is_ascii_letter(char c) noexcept {
    return is_ascii_letter(static_cast<char32_t>(static_cast<unsigned char>(c)));
}
constexpr bool is_ascii_alphanumeric(char c) noexcept {
    return is_ascii_alphanumeric(static_cast<char32_t>(static_cast<unsigned char>(c)));
}
constexpr bool is_ascii_word(char c) noexcept {
    return is_ascii_word(static_cast<char32_t>(static_cast<unsigned char>(c)));
}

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
