// Removing quote characters at the two ends of a text (ASCII quotes only; nothing else
// is trimmed, white space included).
#pragma once

#include <string_view>

namespace tolvane::text {

// Every leading and trailing `c` removed, as many as there are.
constexpr std::string_view trim_char(std::string_view s, char c) noexcept {
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
    return s;
}

// Every leading and trailing '"' or '\'', in any mix.
constexpr std::string_view trim_quote_chars(std::string_view s) noexcept {
    const auto is_quote = [](char c) { return c == '"' || c == '\''; };
    while (!s.empty() && is_quote(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_quote(s.back())) s.remove_suffix(1);
    return s;
}

// Every leading and trailing '"' removed; apostrophes stay.
constexpr std::string_view trim_double_quotes(std::string_view s) noexcept { return trim_char(s, '"'); }

}  // namespace tolvane::text
