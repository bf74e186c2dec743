// The audit's classification, fallbacks and counts, on graphs built by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/fixweave/dependency_audit.hpp"

namespace tolvane::fixweave {
namespace {

// Builds a provider whose id is "provider:" plus the name, with one host, version "9.0" and a docs
// address ending in the name; the deadline defaults to empty.
ProviderNode provider(const std::string& name, std::vector<std::string> packages, std::vector<std::string> patterns,
                      const std::string& deadline = "") {
    return ProviderNode{"provider:" + name,  name,  {"api.example"}, std::move(packages),
                        std::move(patterns), "9.0", deadline,        "https://docs.example/" + name};
}

// A call-site node and its Invokes edge to the provider.
void add_site(DependencyGraph& graph, const std::string& provider_name, const std::string& file, count line) {
    // The column is always 1, so two sites added for the same file and line get the same id, which
    // the shared-id test relies on.
    const std::string id = "callsite:" + file + ":" + std::to_string(line) + ":1";
    graph.callsites.push_back(CallsiteNode{id, file, line, 1, "x", "p", false, std::nullopt});
    graph.edges.push_back(GraphEdge{id, "provider:" + provider_name, EdgeKind::Invokes, "p"});
}

ManifestDepNode dependency(const std::string& package, const std::string& resolved) {
    // The declared version is the resolved one with a caret in front, recorded for package.json in
    // the npm ecosystem.
    return ManifestDepNode{"manifest_dep:npm:" + package, "package.json", package, "^" + resolved, resolved, "npm"};
}

TEST(dependency_audit, classifies_by_name_and_deadline) {
    DependencyGraph graph;
    // Seven providers: two expected on the risk list, two on the watchlist (one with its own
    // deadline, one without), two expected healthy, and Unused, which gets no call site and ends
    // up in no list.
    graph.providers = {
        provider("STRIPE", {"stripe"}, {"charges.create"}),
        provider("OpenAI", {"openai", "@openai/openai"}, {}, "2030-01-01"),
        provider("twilio", {"twilio"}, {}),
        provider("Acme", {"acme"}, {"a.b"}, "2027-05-01"),
        provider("Quiet", {}, {}),
        provider("Plain", {"plain"}, {}),
        provider("Unused", {"unused"}, {}),
    };
    // Three STRIPE sites in two files whose names differ only in letter case.
    add_site(graph, "STRIPE", "r/b.ts", 1);
    add_site(graph, "STRIPE", "r/B.ts", 2);
    add_site(graph, "STRIPE", "r/b.ts", 3);
    add_site(graph, "OpenAI", "o.ts", 1);
    add_site(graph, "twilio", "t.ts", 1);
    add_site(graph, "Acme", "a.ts", 1);
    add_site(graph, "Quiet", "q.ts", 1);
    add_site(graph, "Plain", "p.ts", 1);
    graph.manifest_deps = {dependency("zod", "3.0.0"), dependency("@openai/openai", "4.20.0"),
                           dependency("plain", "2.1.0")};

    const AuditReport report = audit_dependency_graph(graph);
    ASSERT_EQ(report.at_risk.size(), 2u);
    // STRIPE has no manifest entry, yet its expected current version is "11.x"; its files come
    // back once each, sorted so "r/B.ts" precedes "r/b.ts".
    EXPECT_EQ(report.at_risk[0],
              (AtRiskEntry{"STRIPE",
                           "stripe",
                           "11.x",
                           "9.0",
                           "charges.create.amount integer-to-string type coercion (v13+/v22+ breaking drift)",
                           3,
                           {"r/B.ts", "r/b.ts"},
                           true,
                           "https://docs.example/STRIPE"}));
    // A deadline does not move openai off the risk list.
    EXPECT_EQ(report.at_risk[1].current_version, "4.20.0");
    EXPECT_EQ(report.at_risk[1].breaking_change,
              "createChatCompletion deprecated; chat.completions.create migration required (v4+ SDK)");
    // twilio was given no deadline or patterns, yet it is expected with the pattern
    // "messages.create" and a deadline; Acme keeps the pattern and deadline it was given.
    ASSERT_EQ(report.watchlist.size(), 2u);
    EXPECT_EQ(report.watchlist[0],
              (WatchlistEntry{"twilio", "messages.create", "2026-04-28", 60, 1, "https://docs.example/twilio"}));
    EXPECT_EQ(report.watchlist[1], (WatchlistEntry{"Acme", "a.b", "2027-05-01", 60, 1, "https://docs.example/Acme"}));
    ASSERT_EQ(report.healthy.size(), 2u);
    const std::string healthy_text = "All callsites match active API contracts with zero breaking drift.";
    // Quiet has no package, so its package is empty and its version "latest"; Plain takes the
    // resolved version from its manifest entry.
    EXPECT_EQ(report.healthy[0], (HealthyEntry{"Quiet", "", "latest", 1, healthy_text}));
    EXPECT_EQ(report.healthy[1], (HealthyEntry{"Plain", "plain", "2.1.0", 1, healthy_text}));
    // Seven providers less Unused, which has no call site; eight sites mapped; and 4
    // auto-repairable, which matches the 3 STRIPE sites plus the 1 OpenAI site.
    EXPECT_EQ(report.total_providers_detected, 6u);
    EXPECT_EQ(report.total_callsites_mapped, 8u);
    EXPECT_EQ(report.total_auto_repairable, 4u);
}

TEST(dependency_audit, shared_ids_count_for_every_provider_they_invoke) {
    DependencyGraph graph;
    graph.providers = {provider("Left", {}, {}), provider("Right", {}, {})};
    add_site(graph, "Left", "f.ts", 7);
    // Both sites get the id "callsite:f.ts:7:1", so each provider counts both nodes, while the
    // mapped total is still the two nodes.
    add_site(graph, "Right", "f.ts", 7);  // same file, line and column: the same id
    const AuditReport report = audit_dependency_graph(graph);
    ASSERT_EQ(report.healthy.size(), 2u);
    EXPECT_EQ(report.healthy[0].callsite_count, 2u);
    EXPECT_EQ(report.healthy[1].callsite_count, 2u);
    EXPECT_EQ(report.total_callsites_mapped, 2u);
}

TEST(dependency_audit, no_call_sites_give_an_empty_report) {
    DependencyGraph graph;
    graph.providers = {provider("Stripe", {"stripe"}, {})};
    graph.manifest_deps = {dependency("stripe", "1.0.0")};
    // Providers and a matching manifest entry produce nothing without call sites: the report
    // equals a default one, and an empty report is written with two-space indentation in this key
    // order.
    EXPECT_EQ(audit_dependency_graph(graph), AuditReport{});
    EXPECT_EQ(write_audit_report(AuditReport{}),
              "{\n  \"total_providers_detected\": 0,\n  \"total_callsites_mapped\": 0,\n  \"at_risk\": [],\n"
              "  \"watchlist\": [],\n  \"healthy\": [],\n  \"total_auto_repairable\": 0\n}");
}

}  // namespace
}  // namespace tolvane::fixweave
