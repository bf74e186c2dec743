// Case rules that touch only the ASCII letters A-Z and a-z; every other byte stays as it is.
#pragma once

#include <string_view>

namespace tolvane::text {

// Whether the two texts are equal once A-Z and a-z are taken as the same letters.
bool equals_ascii_ignore_case(std::string_view a, std::string_view b) noexcept;

// Whether `needle` occurs in `haystack`, A-Z and a-z taken as the same letters.
bool contains_ascii_ignore_case(std::string_view haystack, std::string_view needle) noexcept;

}  // namespace tolvane::text
