// Appending pieces of a generated report: decimal numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::reports {

// Plain decimal digits: no sign, no grouping, no leading zeros.
void append_decimal(std::string& out, std::uint64_t n);
// The same for a total that may have grown past 64 bits.
void append_decimal(std::string& out, unsigned __int128 n);

}  // namespace tolvane::reports
