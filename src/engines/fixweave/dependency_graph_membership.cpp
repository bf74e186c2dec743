// Membership of call sites in providers, from one pass over the nodes and one over the edges.
#include "engines/fixweave/dependency_graph_membership.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace tolvane::fixweave {

namespace {

// The distinct ids of the call-site nodes, each standing for the first node that carries
// it. Open addressing over a flat array of (hash, node) slots: graphs of a hundred
// thousand call sites are looked up without chasing a list node per id.
class id_groups {
public:
    explicit id_groups(const std::vector<CallsiteNode>& nodes) : m_nodes(nodes), m_first(nodes.size()) {
        const std::size_t wanted = nodes.size() * 2 < 16 ? 16 : nodes.size() * 2;
        m_slots.resize(std::bit_ceil(wanted));
        m_mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < nodes.size(); ++i) m_first[i] = insert(i);
    }

    // The first node with this id, or SIZE_MAX when no node carries it.
    std::size_t find(std::string_view id) const {
        const std::size_t h = hash(id);
        for (std::size_t at = h & m_mask;; at = (at + 1) & m_mask) {
            const slot& s = m_slots[at];
            if (s.node == empty) return SIZE_MAX;
            if (s.hash == h && s.id == id) return s.node;
        }
    }

    // The first node that carries the same id as node i.
    std::size_t first_of(std::size_t i) const { return m_first[i]; }

private:
    static constexpr std::size_t empty = SIZE_MAX;
    // The id is kept beside its hash so that a probe reads one slot and the id's bytes,
    // not the node record as well.
    struct slot {
        std::size_t hash = 0;
        std::size_t node = empty;
        std::string_view id;
    };

    static std::size_t hash(std::string_view id) { return std::hash<std::string_view>{}(id); }

    std::size_t insert(std::size_t i) {
        const std::string_view id = m_nodes[i].id;
        const std::size_t h = hash(id);
        for (std::size_t at = h & m_mask;; at = (at + 1) & m_mask) {
            slot& s = m_slots[at];
            if (s.node == empty) {
                s = slot{h, i, id};
                return i;
            }
            if (s.hash == h && s.id == id) return s.node;
        }
    }

    const std::vector<CallsiteNode>& m_nodes;
    std::vector<std::size_t> m_first;
    std::vector<slot> m_slots;
    std::size_t m_mask = 0;
};

}  // namespace

std::vector<std::vector<std::size_t>> callsites_by_provider(const std::vector<CallsiteNode>& callsites,
                                                            const std::vector<GraphEdge>& edges,
                                                            std::span<const std::string> provider_ids) {
    const std::size_t provider_count = provider_ids.size();
    // Several providers may carry one id; each of them is reached by its edges.
    std::unordered_map<std::string_view, std::vector<std::size_t>> providers_of_id;
    for (std::size_t p = 0; p < provider_count; ++p) providers_of_id[provider_ids[p]].push_back(p);

    const id_groups groups(callsites);
    // reaches[first node of an id * provider_count + provider]: some Invokes edge runs
    // from that id to that provider.
    std::vector<unsigned char> reaches(callsites.size() * provider_count, 0);
    for (const auto& edge : edges) {
        if (edge.kind != EdgeKind::Invokes) continue;
        const auto target = providers_of_id.find(edge.to_id);
        if (target == providers_of_id.end()) continue;
        const std::size_t group = groups.find(edge.from_id);
        if (group == SIZE_MAX) continue;  // no call-site node carries this id
        for (const std::size_t p : target->second) reaches[group * provider_count + p] = 1;
    }

    std::vector<std::vector<std::size_t>> members(provider_count);
    for (std::size_t i = 0; i < callsites.size(); ++i) {
        const unsigned char* row = reaches.data() + groups.first_of(i) * provider_count;
        for (std::size_t p = 0; p < provider_count; ++p) {
            if (row[p] != 0) members[p].push_back(i);
        }
    }
    return members;
}

}  // namespace tolvane::fixweave
