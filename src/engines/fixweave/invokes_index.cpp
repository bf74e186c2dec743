// A hash set of the (from, to) ids of every Invokes edge.
#include "engines/fixweave/invokes_index.hpp"

#include <functional>

namespace tolvane::fixweave {

// Mixes both ends' hashes so that order matters: (from, to) and (to, from) usually land in
// different buckets.
std::size_t invokes_index::ends_hash::operator()(const ends& e) const noexcept {
    const std::size_t a = std::hash<std::string_view>{}(e.first);
    const std::size_t b = std::hash<std::string_view>{}(e.second);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

// Only Invokes edges are kept, and duplicate pairs collapse into one entry. The stored views point
// into the edges' own strings.
invokes_index::invokes_index(const std::vector<GraphEdge>& edges) {
    for (const auto& edge : edges) {
        if (edge.kind == EdgeKind::Invokes) m_ends.emplace(edge.from_id, edge.to_id);
    }
}

// True only when both ids match one Invokes edge exactly, in the given direction.
bool invokes_index::contains(std::string_view from_id, std::string_view to_id) const {
    return m_ends.contains(ends{from_id, to_id});
}

}  // namespace tolvane::fixweave
