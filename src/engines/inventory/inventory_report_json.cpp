// The inventory report as one pretty-printed JSON document, written by the field tables of its records.
#include "engines/inventory/inventory_report.hpp"

#include <iterator>

#include "json/record_reader.hpp"

namespace tolvane::inventory {

namespace {

// Each enumerator from Healthy to Unknown must have a name in dependency_health_names. Adding one
// without its name stops the build.
static_assert(std::size(detail::dependency_health_names) == static_cast<std::size_t>(DependencyHealth::Unknown) + 1);

// Pairs the enum values with the names table by position, so the table's order must follow the
// enumerators.
constexpr auto dependency_health_cases = json::unit_variants<DependencyHealth>(detail::dependency_health_names);
constexpr json::variant_desc<DependencyHealth> dependency_health{dependency_health_cases};

constexpr json::field_desc dependency_status_fields[] = {
    json::field<&DependencyStatus::provider>("provider"),
    json::field<&DependencyStatus::detected_version>("detected_version"),
    json::field<&DependencyStatus::latest_version>("latest_version"),
    json::field<&DependencyStatus::health>("health", json::required, &dependency_health),
    json::field<&DependencyStatus::callsite_count>("callsite_count", json::required, &json::size_word),
    json::field<&DependencyStatus::affected_files>("affected_files"),
    json::field<&DependencyStatus::deprecation_deadline>("deprecation_deadline"),
    json::field<&DependencyStatus::migration_guide_url>("migration_guide_url"),
};
// The record also serves as the element description for InventoryReport::dependencies below.
constexpr json::record_desc<DependencyStatus> dependency_status_record{.fields = dependency_status_fields};

constexpr json::field_desc inventory_report_fields[] = {
    json::field<&InventoryReport::repo_root>("repo_root"),
    json::field<&InventoryReport::dependencies>("dependencies", json::required, &dependency_status_record),
    json::field<&InventoryReport::files_scanned>("files_scanned", json::required, &json::size_word),
    json::field<&InventoryReport::total_callsites>("total_callsites", json::required, &json::size_word),
};
constexpr json::record_desc<InventoryReport> inventory_report{.fields = inventory_report_fields};

}  // namespace

// The whole report is written through the inventory_report record, which reaches each
// DependencyStatus through dependencies.
std::string write_inventory_report(const InventoryReport& report) {
    return json::write_document(report, &inventory_report);
}

}  // namespace tolvane::inventory
