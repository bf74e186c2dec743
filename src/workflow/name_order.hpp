// Ranks the names of a name table in ascending byte order.
#pragma once

#include <cstdint>
#include <vector>

#include "workflow/name_table.hpp"

namespace tolvane::workflow::detail {

// rank[id] is the position of name `id` when all names are sorted by their bytes
// (unsigned, a prefix before any longer name). The names must be distinct.
std::vector<std::uint32_t> byte_order_ranks(const name_table& names);

}  // namespace tolvane::workflow::detail
