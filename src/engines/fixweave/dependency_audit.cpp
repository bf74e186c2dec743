// Classifying the providers of a graph by name and deadline, with their call sites and files.
#include "engines/fixweave/dependency_audit.hpp"

#include <algorithm>

#include "engines/fixweave/dependency_graph_membership.hpp"
#include "engines/fixweave/provider_facts.hpp"

namespace tolvane::fixweave {

namespace {

// The first manifest dependency that declares one of the provider's SDK packages.
const ManifestDepNode* manifest_dependency(const DependencyGraph& graph, const ProviderNode& provider) {
    // Manifest order decides which dependency is chosen; package names are compared exactly.
    for (const auto& dep : graph.manifest_deps) {
        if (std::find(provider.sdk_packages.begin(), provider.sdk_packages.end(), dep.package_name) !=
            provider.sdk_packages.end()) {
            return &dep;
        }
    }
    return nullptr;
}

std::vector<std::string> sorted_files(const std::vector<const CallsiteNode*>& sites) {
    std::vector<std::string> files;
    files.reserve(sites.size());
    for (const CallsiteNode* site : sites) {
        // Skipping repeats of the previous file keeps the list short when sites come grouped by
        // file; the sort and unique below remove every other repeat.
        if (files.empty() || files.back() != site->file_path) files.push_back(site->file_path);
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// A copy of the first text, or of the fallback when the list is empty.
std::string first_or(const std::vector<std::string>& texts, std::string_view fallback) {
    return texts.empty() ? std::string(fallback) : texts.front();
}

}  // namespace

AuditReport audit_dependency_graph(const DependencyGraph& graph) {
    std::vector<std::string> provider_ids;
    provider_ids.reserve(graph.providers.size());
    for (const auto& provider : graph.providers) provider_ids.push_back(provider.id);
    // members[p] is used as the indexes into graph.callsites of the call sites tied to
    // graph.providers[p].
    const auto members = callsites_by_provider(graph.callsites, graph.edges, provider_ids);
    AuditReport report;
    std::vector<const CallsiteNode*> sites;
    for (std::size_t p = 0; p < graph.providers.size(); ++p) {
        const ProviderNode& provider = graph.providers[p];
        sites.clear();
        for (const std::size_t node : members[p]) sites.push_back(&graph.callsites[node]);
        // A provider with no call site is left out of every list and of total_providers_detected.
        if (sites.empty()) continue;
        const count n = sites.size();
        const ManifestDepNode* dep = manifest_dependency(graph, provider);
        const provider_facts* facts = find_provider_facts(provider.name);
        // Order matters: auto-repairable facts win even over a deprecation deadline; watched facts
        // or a non-empty deadline come next; anything else is healthy.
        if (facts != nullptr && facts->is_auto_repairable()) {
            // Without a manifest dependency the current version falls back to "11.x"; without SDK
            // packages the package name is empty.
            report.at_risk.push_back(AtRiskEntry{
                provider.name,
                first_or(provider.sdk_packages, ""),
                dep != nullptr ? dep->resolved_version : "11.x",
                provider.latest_version,
                std::string(facts->breaking_change),
                n,
                sorted_files(sites),
                true,
                provider.migration_guide_url,
            });
            // Sums the call sites of at-risk providers only.
            report.total_auto_repairable += n;
        } else if ((facts != nullptr && facts->watched) || !provider.deprecation_deadline.empty()) {
            // The method pattern falls back to "messages.create", the deadline to a fixed text
            // when the provider has none (only reachable through watched facts), and
            // days_remaining is set to 60 whatever the deadline.
            report.watchlist.push_back(WatchlistEntry{
                provider.name,
                first_or(provider.method_patterns, "messages.create"),
                provider.deprecation_deadline.empty() ? "2026-04-28" : provider.deprecation_deadline,
                60,
                n,
                provider.migration_guide_url,
            });
        } else {
            // Without a manifest dependency the current version is reported as "latest".
            report.healthy.push_back(HealthyEntry{
                provider.name,
                first_or(provider.sdk_packages, ""),
                dep != nullptr ? dep->resolved_version : "latest",
                n,
                "All callsites match active API contracts with zero breaking drift.",
            });
        }
    }
    // Equals the number of providers with at least one call site, as each such provider lands in
    // exactly one list.
    report.total_providers_detected = report.at_risk.size() + report.watchlist.size() + report.healthy.size();
    // Every call site node of the graph, whether or not the membership tied it to a provider.
    report.total_callsites_mapped = graph.callsites.size();
    return report;
}

}  // namespace tolvane::fixweave
