// Appending pieces of a generated report: decimal numbers and upper-cased method texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::reports {

// Plain decimal digits: no sign, no grouping, no leading zeros.
void append_decimal(std::string& out, std::uint64_t n);
// The same for a total that may have grown past 64 bits.
void append_decimal(std::string& out, unsigned __int128 n);

// The text with every character replaced by its full upper-case mapping (so U+00DF
// becomes "SS"). Method texts are almost always ASCII, which is mapped in place
// without building a temporary string.
void append_upper(std::string& out, std::string_view s);

}  // namespace tolvane::reports
