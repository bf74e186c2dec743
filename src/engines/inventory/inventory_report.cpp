// Taking the inventory: one walk serving the scan of every catalogue row.
#include "engines/inventory/inventory_report.hpp"

#include <algorithm>

#include "engines/ast/locator.hpp"
#include "engines/ast/scan_config.hpp"

namespace tolvane::inventory {

DependencyStatus dependency_status(const ProviderInfo& row, const std::vector<ast::Callsite>& callsites) {
    std::vector<std::string> files;
    files.reserve(callsites.size());
    for (const auto& site : callsites) {
        // A file's records come together, so most repeats are dropped here already.
        if (files.empty() || files.back() != site.file_path) files.push_back(site.file_path);
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return DependencyStatus{
        row.name,
        "detected",
        row.latest_version,
        row.deprecation_deadline.empty() ? DependencyHealth::Behind : DependencyHealth::Deprecated,
        callsites.size(),
        std::move(files),
        row.deprecation_deadline,
        row.migration_guide_url,
    };
}

// Each file is read once for all five rows instead of once per row: on a tree that does
// not change during the call, every row's scan sees the same files and gives the same
// records as a walk of its own.
InventoryReport take_inventory(const std::string& repo_root) {
    const std::vector<ProviderInfo> catalogue = builtin_providers();
    std::vector<ast::ScanConfig> configs;
    configs.reserve(catalogue.size());
    for (const auto& row : catalogue) {
        configs.push_back(
            ast::ScanConfig{row.sdk_names, row.api_base_urls, row.method_patterns, ast::default_extensions()});
    }
    const std::vector<ast::ScanResult> scans = ast::scan_repository_each(repo_root, configs);

    InventoryReport report;
    report.repo_root = repo_root;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const ast::ScanResult& scan = scans[i];
        report.files_scanned = std::max(report.files_scanned, scan.files_scanned);
        if (scan.callsites.empty()) continue;
        report.dependencies.push_back(dependency_status(catalogue[i], scan.callsites));
        report.total_callsites += report.dependencies.back().callsite_count;
    }
    return report;
}

}  // namespace tolvane::inventory
