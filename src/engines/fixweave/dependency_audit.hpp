// The audit of a dependency graph: the providers a repository calls, at risk, on the watch
// list or healthy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engines/fixweave/dependency_graph.hpp"

namespace tolvane::fixweave {

struct AtRiskEntry {
    std::string provider_name;
    std::string package_name;
    std::string current_version;
    std::string target_version;
    std::string breaking_change;
    count callsites_count = 0;
    std::vector<std::string> affected_files;  // sorted by bytes, each once
    bool is_auto_repairable = true;
    std::string migration_guide_url;
    bool operator==(const AtRiskEntry&) const = default;
};

struct WatchlistEntry {
    std::string provider_name;
    std::string method_pattern;
    std::string deprecation_deadline;
    std::optional<std::int64_t> days_remaining;
    count callsite_count = 0;
    std::string documentation_url;
    bool operator==(const WatchlistEntry&) const = default;
};

struct HealthyEntry {
    std::string provider_name;
    std::string package_name;
    std::string current_version;
    count callsite_count = 0;
    std::string status_message;
    bool operator==(const HealthyEntry&) const = default;
};

struct AuditReport {
    count total_providers_detected = 0;
    count total_callsites_mapped = 0;
    std::vector<AtRiskEntry> at_risk;
    std::vector<WatchlistEntry> watchlist;
    std::vector<HealthyEntry> healthy;
    count total_auto_repairable = 0;
    bool operator==(const AuditReport&) const = default;
};

// Sorts every provider with at least one call site of the graph into one of the lists.
AuditReport audit_dependency_graph(const DependencyGraph& graph);

std::string write_audit_report(const AuditReport& report);

}  // namespace tolvane::fixweave
