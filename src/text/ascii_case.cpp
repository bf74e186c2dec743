// ASCII-only case-insensitive comparison and search.
#include "text/ascii_case.hpp"

namespace tolvane::text {

namespace {

// Only A to Z change; every byte from 0x80 up, UTF-8 lead and continuation bytes included,
// compares exactly as it is.
constexpr char lower_ascii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equals_ascii_ignore_case(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    }
    return true;
}

// Slides a window of the needle's length from start 0. With a 5-byte haystack and a 2-byte needle,
// the windows begin at 0, 1, 2 and 3. An empty needle matches at 0.
bool contains_ascii_ignore_case(std::string_view haystack, std::string_view needle) noexcept {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        if (equals_ascii_ignore_case(haystack.substr(start, needle.size()), needle)) return true;
    }
    return false;
}

}  // namespace tolvane::text
