// Which HTTP operation an SDK method expression performs: the operation index first, then the table.
#include "engines/fixweave/sdk_method_resolver.hpp"

#include "engines/fixweave/canonical_routes.hpp"

namespace tolvane::fixweave {

std::optional<RouteTarget> resolve_sdk_method(std::string_view expression, const OperationIndex& index) {
    // The document's own operations come first, even where a table row carries the same
    // SDK method; only the table knows the "(" rule.
    if (auto found = index.find(expression); found != index.end()) return found->second;
    if (const canonical_route* row = find_canonical_route(expression)) {
        return RouteTarget{std::string(row->http_method), std::string(row->path)};
    }
    return std::nullopt;
}

}  // namespace tolvane::fixweave
