// Case rules that touch only the ASCII letters A-Z and a-z; every other byte stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::text {

// The text with A-Z turned into a-z.
std::string ascii_lower(std::string_view s);

// Whether the two texts are equal once A-Z and a-z are taken as the same letters.
bool equals_ascii_ignore_case(std::string_view a, std::string_view b) noexcept;

}  // namespace tolvane::text
