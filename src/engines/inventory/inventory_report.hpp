// The inventory of the SDK providers a repository uses, and how it is written as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/count.hpp"
#include "engines/ast/callsite.hpp"
#include "engines/inventory/provider_catalogue.hpp"

namespace tolvane::inventory {

enum class DependencyHealth : std::uint8_t { Healthy, Behind, Deprecated, Retired, Unknown };

namespace detail {
inline constexpr std::string_view dependency_health_names[] = {"Healthy", "Behind", "Deprecated", "Retired", "Unknown"};
}  // namespace detail

// One provider whose scan found at least one call site.
struct DependencyStatus {
    std::string provider;
    std::string detected_version;
    std::string latest_version;
    DependencyHealth health = DependencyHealth::Unknown;
    count callsite_count = 0;
    std::vector<std::string> affected_files;  // sorted by byte value, each once
    std::string deprecation_deadline;
    std::string migration_guide_url;
    bool operator==(const DependencyStatus&) const = default;
};

struct InventoryReport {
    std::string repo_root;
    std::vector<DependencyStatus> dependencies;  // catalogue order
    count files_scanned = 0;                     // the largest count among the scans
    count total_callsites = 0;
    bool operator==(const InventoryReport&) const = default;
};

// The status of one provider from its scan's call sites; Deprecated when the row has a
// deadline, otherwise Behind.
DependencyStatus dependency_status(const ProviderInfo& row, const std::vector<ast::Callsite>& callsites);

// Scans the repository for every catalogue row with the default extensions.
InventoryReport take_inventory(const std::string& repo_root);

std::string write_inventory_report(const InventoryReport& report);

}  // namespace tolvane::inventory
