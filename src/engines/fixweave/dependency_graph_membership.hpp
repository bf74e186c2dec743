// Which call-site nodes of a dependency graph belong to which provider.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engines/fixweave/dependency_graph.hpp"

namespace tolvane::fixweave {

// A call-site node belongs to a provider when some Invokes edge runs from the node's id
// to the provider's id. Edges name nodes by id only, so call-site nodes that share an id
// share their edges too. For each provider id, in order, the indices of its call-site
// nodes in list order; each edge and each node is looked at once, whatever the number
// of providers.
std::vector<std::vector<std::size_t>> callsites_by_provider(const std::vector<CallsiteNode>& callsites,
                                                            const std::vector<GraphEdge>& edges,
                                                            std::span<const std::string> provider_ids);

}  // namespace tolvane::fixweave
