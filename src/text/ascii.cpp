// ASCII-only case-insensitive search.
#include "text/ascii.hpp"

namespace tolvane::text {

// Compares the needle with each window of its length, left to right; an empty needle matches the
// first window, so it is found in any haystack, even an empty one.
bool contains_ascii_ignoring_case(std::string_view haystack, std::string_view needle) noexcept {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        if (ascii_equals_ignoring_case(haystack.substr(start, needle.size()), needle)) return true;
    }
    return false;
}

}  // namespace tolvane::text
