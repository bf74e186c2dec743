// The dependency graph's shape: catalogue nodes, call sites with shared ids, wrappers, migrations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/fixweave/dependency_graph.hpp"
#include "temp_tree.hpp"

namespace tolvane::fixweave {
namespace {

using testing_support::temp_tree;

// Renders edges from index from onward as "Kind from -> to [metadata]"; passing catalogue_edges
// skips the catalogue prefix every graph starts with.
std::vector<std::string> edge_lines(const DependencyGraph& graph, std::size_t from) {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < graph.edges.size(); ++i) {
        const GraphEdge& e = graph.edges[i];
        lines.push_back(std::string(edge_kind_name(e.kind)) + " " + e.from_id + " -> " + e.to_id + " [" + e.metadata +
                        "]");
    }
    return lines;
}

// Per row the version edge, then one edge per method pattern: 5 + 12.
constexpr std::size_t catalogue_edges = 17;

// An existing empty folder and a path that does not exist give the same graph, with no error: five
// providers, five versions, twelve contracts and 17 Exposes edges.
TEST(dependency_graph, empty_tree_holds_only_the_catalogue) {
    temp_tree tree;
    for (const std::string& root : {tree.root(), tree.path("missing")}) {
        const DependencyGraph graph = build_dependency_graph(root);
        ASSERT_EQ(graph.providers.size(), 5u);
        ASSERT_EQ(graph.versions.size(), 5u);
        EXPECT_EQ(graph.contracts.size(), 12u);
        EXPECT_TRUE(graph.manifest_deps.empty());
        EXPECT_TRUE(graph.wrappers.empty());
        EXPECT_TRUE(graph.callsites.empty());
        EXPECT_TRUE(graph.migrations.empty());
        ASSERT_EQ(graph.edges.size(), catalogue_edges);
        for (const auto& edge : graph.edges) EXPECT_EQ(edge.kind, EdgeKind::Exposes);
    }
    const DependencyGraph graph = build_dependency_graph(tree.root());
    EXPECT_EQ(graph.providers[1].id, "provider:openai");
    // Twilio's version node, the fourth, holds 5.x and a deadline and ends in true, while the
    // first row's is_deprecated is false.
    EXPECT_EQ(graph.versions[3],
              (VersionNode{"version:twilio:latest", "provider:twilio", "5.x", "", "2026-04-28", true}));
    EXPECT_FALSE(graph.versions[0].is_deprecated);
    // Index 4 is openai's first contract because the first row has four; a contract id is
    // "contract:" plus provider and pattern, and its path is the pattern with a leading slash and
    // slashes for dots, here /chat/completions/create.
    const ContractNode& chat = graph.contracts[4];
    EXPECT_EQ(chat, (ContractNode{"contract:openai:chat.completions.create",
                                  "provider:openai",
                                  "version:openai:latest",
                                  "chat.completions.create",
                                  "POST",
                                  "/chat/completions/create",
                                  {},
                                  false,
                                  "Standard chat.completions.create contract"}));
    // GitHub contributes no contract, so the last one is twilio's.
    EXPECT_EQ(graph.contracts.back().id, "contract:twilio:calls.create");  // GitHub has no patterns
    const std::vector<std::string> all_edges = edge_lines(graph, 0);
    // Edges 0 to 4 belong to the first row, its version edge and four pattern edges, so openai's
    // five start at 5: latest_release for the version edge, then each pattern as metadata.
    const std::vector<std::string> openai_edges(all_edges.begin() + 5, all_edges.begin() + 10);
    EXPECT_EQ(openai_edges,
              (std::vector<std::string>{
                  "Exposes provider:openai -> version:openai:latest [latest_release]",
                  "Exposes version:openai:latest -> contract:openai:chat.completions.create [chat.completions.create]",
                  "Exposes version:openai:latest -> contract:openai:responses.create [responses.create]",
                  "Exposes version:openai:latest -> contract:openai:completions.create [completions.create]",
                  "Exposes version:openai:latest -> contract:openai:embeddings.create [embeddings.create]",
              }));
}

TEST(dependency_graph, chat_completions_line_shares_one_id_between_two_rows) {
    temp_tree tree;
    const std::string file = tree.write("app.ts", "const r = openai.chat.completions.create(req)\n");
    const DependencyGraph graph = build_dependency_graph(tree.root());
    // Columns are 1-based: "const r = openai." is 17 characters, so chat.completions.create starts
    // at 18, and completions.create inside it at 18 + 5 = 23.
    const std::string first = "callsite:" + file + ":1:18";
    const std::string second = "callsite:" + file + ":1:23";
    // The inner match is found by two rows, openai's and anthropic's, giving two nodes with the
    // same id but different target contracts.
    ASSERT_EQ(graph.callsites.size(), 3u);
    EXPECT_EQ(graph.callsites[0],
              (CallsiteNode{first, file, 1, 18, "const r = openai.chat.completions.create(req)",
                            "chat.completions.create", false, "contract:openai:chat.completions.create"}));
    EXPECT_EQ(graph.callsites[1].id, second);
    EXPECT_EQ(graph.callsites[1].target_contract_id, "contract:openai:completions.create");
    EXPECT_EQ(graph.callsites[2].id, second);
    EXPECT_EQ(graph.callsites[2].target_contract_id, "contract:anthropic:completions.create");
    EXPECT_TRUE(graph.wrappers.empty());

    // Migrations list affected sites by id: openai's lists first once and second twice, because
    // both nodes with id second have an Invokes edge to provider:openai, and anthropic's lists
    // second twice for the same reason.
    ASSERT_EQ(graph.migrations.size(), 2u);
    // OpenAI's migration ends in true and has its own description; Anthropic's ends in false with
    // a generic description.
    EXPECT_EQ(graph.migrations[0],
              (MigrationNode{"migration:openai:upgrade",
                             "OpenAI",
                             "v0",
                             "v2",
                             "Migrate createChatCompletion to chat.completions.create for OpenAI v4+ SDK",
                             {first, second, second},
                             true}));
    EXPECT_EQ(graph.migrations[1], (MigrationNode{"migration:anthropic:upgrade",
                                                  "Anthropic",
                                                  "v0",
                                                  "2024-10-22",
                                                  "Upstream SDK version alignment",
                                                  {second, second},
                                                  false}));
    // After the catalogue come, for each call-site node, an Invokes edge to the provider with the
    // pattern and one to its contract marked exact_contract_match; then one Repairs edge per entry
    // in each migration's list, duplicates included.
    EXPECT_EQ(edge_lines(graph, catalogue_edges),
              (std::vector<std::string>{
                  "Invokes " + first + " -> provider:openai [chat.completions.create]",
                  "Invokes " + first + " -> contract:openai:chat.completions.create [exact_contract_match]",
                  "Invokes " + second + " -> provider:openai [completions.create]",
                  "Invokes " + second + " -> contract:openai:completions.create [exact_contract_match]",
                  "Invokes " + second + " -> provider:anthropic [completions.create]",
                  "Invokes " + second + " -> contract:anthropic:completions.create [exact_contract_match]",
                  "Repairs migration:openai:upgrade -> " + first + " [ast_transform_ready]",
                  "Repairs migration:openai:upgrade -> " + second + " [ast_transform_ready]",
                  "Repairs migration:openai:upgrade -> " + second + " [ast_transform_ready]",
                  "Repairs migration:anthropic:upgrade -> " + second + " [ast_transform_ready]",
                  "Repairs migration:anthropic:upgrade -> " + second + " [ast_transform_ready]",
              }));
}

TEST(dependency_graph, messages_line_doubles_both_migrations) {
    temp_tree tree;
    const std::string file = tree.write("send.js", "await client.messages.create({ body: 'hi' })\n");
    const DependencyGraph graph = build_dependency_graph(tree.root());
    // "await client." is 13 characters, so messages.create is at column 14; the anthropic and
    // twilio rows both match it.
    const std::string id = "callsite:" + file + ":1:14";
    ASSERT_EQ(graph.callsites.size(), 2u);
    EXPECT_EQ(graph.callsites[0].id, id);
    EXPECT_EQ(graph.callsites[1].id, id);
    EXPECT_EQ(graph.callsites[0].target_contract_id, "contract:anthropic:messages.create");
    EXPECT_EQ(graph.callsites[1].target_contract_id, "contract:twilio:messages.create");
    ASSERT_EQ(graph.migrations.size(), 2u);
    EXPECT_EQ(graph.migrations[0].id, "migration:anthropic:upgrade");
    EXPECT_EQ(graph.migrations[0].affected_callsites, (std::vector<std::string>{id, id}));
    EXPECT_EQ(graph.migrations[1].id, "migration:twilio:upgrade");
    EXPECT_EQ(graph.migrations[1].affected_callsites, (std::vector<std::string>{id, id}));
    EXPECT_EQ(graph.migrations[1].description, "Upstream SDK version alignment");
    // Two nodes with two Invokes edges each, plus two Repairs edges for each of the two
    // migrations, on top of the catalogue.
    EXPECT_EQ(graph.edges.size(), catalogue_edges + 4 + 4);
}

TEST(dependency_graph, imports_have_no_target_and_wrappers_come_once_per_file) {
    temp_tree tree;
    // The import's pattern openai starts at column 21, since "import OpenAI from '" is 20
    // characters; the chat completions statement adds three more sites.
    const std::string file =
        tree.write("src/LIB/ai.ts", "import OpenAI from 'openai';\nconst r = openai.chat.completions.create(req)\n");
    const DependencyGraph graph = build_dependency_graph(tree.root());
    ASSERT_EQ(graph.callsites.size(), 4u);
    EXPECT_EQ(graph.callsites[0].matched_pattern, "openai");
    EXPECT_FALSE(graph.callsites[0].target_contract_id.has_value());
    EXPECT_FALSE(graph.callsites[0].is_quarantined);
    // Found by the OpenAI row's first record: its pattern and its provider.
    ASSERT_EQ(graph.wrappers.size(), 1u);
    // One wrapper for the file, with id "wrapper:" plus the path, even though several sites in it
    // match.
    EXPECT_EQ(graph.wrappers[0], (WrapperNode{"wrapper:" + file, file, "openai", "OpenAI"}));
    const auto edges = edge_lines(graph, catalogue_edges);
    // The Wraps edge comes right after the file's first Invokes edge, with the provider's name as
    // metadata; the count below shows it is the only one.
    EXPECT_EQ(edges[0], "Invokes callsite:" + file + ":1:21 -> provider:openai [openai]");
    EXPECT_EQ(edges[1], "Wraps wrapper:" + file + " -> provider:openai [OpenAI]");
    std::size_t wraps = 0;
    for (const auto& edge : graph.edges) wraps += edge.kind == EdgeKind::Wraps;
    EXPECT_EQ(wraps, 1u);
}

TEST(dependency_graph, manifest_dependencies_declare_their_provider) {
    temp_tree tree;
    tree.write("package.json", R"({"dependencies":{"openai":"^4.20.0","@openai/openai":"","twilio":"5.0.0"}})");
    const DependencyGraph graph = build_dependency_graph(tree.root());
    // Entries follow the JSON order; the resolved version drops the caret, an empty spec stays
    // empty, and @openai/openai also declares provider:openai.
    ASSERT_EQ(graph.manifest_deps.size(), 3u);
    EXPECT_EQ(graph.manifest_deps[0],
              (ManifestDepNode{"manifest_dep:npm:openai", "package.json", "openai", "^4.20.0", "4.20.0", "npm"}));
    EXPECT_EQ(graph.manifest_deps[1].id, "manifest_dep:npm:@openai/openai");
    // With no call sites, the only edges past the catalogue are Declares edges, whose metadata is
    // "v" plus the resolved version, so an empty version gives just "v".
    EXPECT_EQ(edge_lines(graph, catalogue_edges), (std::vector<std::string>{
                                                      "Declares manifest_dep:npm:openai -> provider:openai [v4.20.0]",
                                                      "Declares manifest_dep:npm:@openai/openai -> provider:openai [v]",
                                                      "Declares manifest_dep:npm:twilio -> provider:twilio [v5.0.0]",
                                                  }));
}

}  // namespace
}  // namespace tolvane::fixweave
