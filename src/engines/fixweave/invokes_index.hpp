// The Invokes edges of a dependency graph, looked up by their two ends.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engines/fixweave/dependency_graph.hpp"

namespace tolvane::fixweave {

// Whether a call-site node belongs to a provider is whether some Invokes edge runs from
// the node's id to the provider's id. Edges name nodes by id only, so two call-site
// nodes that share an id share their edges too. The index views the edges' texts: the
// edge list must not change while it is in use.
class invokes_index {
public:
    explicit invokes_index(const std::vector<GraphEdge>& edges);

    bool contains(std::string_view from_id, std::string_view to_id) const;

private:
    using ends = std::pair<std::string_view, std::string_view>;
    struct ends_hash {
        std::size_t operator()(const ends& e) const noexcept;
    };
    std::unordered_set<ends, ends_hash> m_ends;
};

}  // namespace tolvane::fixweave
