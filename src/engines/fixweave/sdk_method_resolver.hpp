// Which HTTP operation an SDK method expression performs: the operation index first, then the table.
#pragma once

#include <optional>
#include <string_view>

#include "engines/fixweave/operation_index.hpp"

namespace tolvane::fixweave {

// A copy of the target of the index key equal to `expression`; otherwise the method and
// path of the first CANONICAL_ROUTES row that fits it; otherwise nothing.
std::optional<RouteTarget> resolve_sdk_method(std::string_view expression, const OperationIndex& index);

}  // namespace tolvane::fixweave
