// Call-site membership by index gives what scanning every edge for every node gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engines/fixweave/dependency_graph_membership.hpp"

namespace tolvane::fixweave {
namespace {

// The rule as stated: node i belongs to provider p when some Invokes edge runs from the
// node's id to the provider's id.
std::vector<std::vector<std::size_t>> by_scanning(const std::vector<CallsiteNode>& nodes,
                                                  const std::vector<GraphEdge>& edges,
                                                  const std::vector<std::string>& provider_ids) {
    std::vector<std::vector<std::size_t>> members(provider_ids.size());
    for (std::size_t p = 0; p < provider_ids.size(); ++p) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const auto& e : edges) {
                if (e.kind == EdgeKind::Invokes && e.from_id == nodes[i].id && e.to_id == provider_ids[p]) {
                    members[p].push_back(i);
                    break;
                }
            }
        }
    }
    return members;
}

TEST(callsite_membership, matches_the_edge_scan_on_random_graphs) {
    std::mt19937 random(11);
    const std::vector<EdgeKind> kinds{EdgeKind::Invokes, EdgeKind::Invokes, EdgeKind::Wraps, EdgeKind::Repairs};
    for (int round = 0; round < 300; ++round) {
        const std::size_t id_pool = 1 + random() % 12;
        // Providers may repeat an id; some edges point at contracts or nowhere.
        std::vector<std::string> providers;
        for (std::size_t p = 0, n = random() % 5; p < n; ++p)
            providers.push_back("provider:" + std::to_string(random() % 4));
        std::vector<CallsiteNode> nodes;
        for (std::size_t i = 0, n = random() % 20; i < n; ++i) {
            CallsiteNode node;
            node.id = "callsite:f:" + std::to_string(random() % id_pool) + ":1";
            nodes.push_back(node);
        }
        std::vector<GraphEdge> edges;
        for (std::size_t i = 0, n = random() % 30; i < n; ++i) {
            const std::string to = random() % 5 == 0 ? "contract:x" : "provider:" + std::to_string(random() % 5);
            edges.push_back(GraphEdge{"callsite:f:" + std::to_string(random() % (id_pool + 2)) + ":1", to,
                                      kinds[random() % kinds.size()], ""});
        }
        EXPECT_EQ(callsites_by_provider(nodes, edges, providers), by_scanning(nodes, edges, providers)) << round;
    }
}

}  // namespace
}  // namespace tolvane::fixweave
