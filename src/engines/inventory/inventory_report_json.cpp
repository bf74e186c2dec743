// The inventory report as one pretty-printed JSON document.
#include "engines/inventory/inventory_report.hpp"
#include "json/pretty_writer.hpp"

namespace tolvane::inventory {

std::string write_inventory_report(const InventoryReport& report) {
    json::pretty_writer out;
    out.begin_object();
    out.key("repo_root");
    out.string(report.repo_root);
    out.key("dependencies");
    out.begin_array();
    for (const auto& dependency : report.dependencies) {
        out.begin_object();
        out.key("provider");
        out.string(dependency.provider);
        out.key("detected_version");
        out.string(dependency.detected_version);
        out.key("latest_version");
        out.string(dependency.latest_version);
        out.key("health");
        out.string(dependency_health_name(dependency.health));
        out.key("callsite_count");
        out.unsigned_integer(dependency.callsite_count);
        out.key("affected_files");
        out.begin_array();
        for (const auto& file : dependency.affected_files) out.string(file);
        out.end_array();
        out.key("deprecation_deadline");
        out.string(dependency.deprecation_deadline);
        out.key("migration_guide_url");
        out.string(dependency.migration_guide_url);
        out.end_object();
    }
    out.end_array();
    out.key("files_scanned");
    out.unsigned_integer(report.files_scanned);
    out.key("total_callsites");
    out.unsigned_integer(report.total_callsites);
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::inventory
