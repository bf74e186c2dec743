// The one integer type of every count and position the records carry.
#pragma once

#include <cstdint>

namespace tolvane {

using count = std::uint64_t;

}  // namespace tolvane
