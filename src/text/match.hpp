// Plain substring search, in time linear in both texts.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane::text {

// The first occurrence of `needle` in `haystack` at or after `from`, or npos; an empty
// needle is found at `from` (when `from` lies within the text).
std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from = 0) noexcept;

// Whether `needle` occurs in `haystack` (an empty needle occurs in every text).
inline bool contains(std::string_view haystack, std::string_view needle) noexcept {
    return find(haystack, needle) != std::string_view::npos;
}

}  // namespace tolvane::text
