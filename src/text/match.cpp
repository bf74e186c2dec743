// Plain substring search through memmem.
#include "text/match.hpp"

#include <cstring>

namespace tolvane::text {

// glibc's memmem skips ahead by a table of byte pairs and is linear in both texts
// (a long needle against a long run of its first byte included); the string_view find
// of libstdc++ compares the needle whole at every position of its first byte.
std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from) noexcept {
    if (from > haystack.size()) return std::string_view::npos;
    if (needle.empty()) return from;
    const void* hit = memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    if (hit == nullptr) return std::string_view::npos;
    return static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data());
}

}  // namespace tolvane::text
