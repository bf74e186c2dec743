// The audit report as one pretty-printed JSON document, written from its field tables.
#include "engines/fixweave/dependency_audit.hpp"
#include "json/record_reader.hpp"

namespace tolvane::fixweave {

namespace {

// Each entry ties a member of AtRiskEntry to its JSON key. Only the call-site count gets explicit
// options: it is required and goes through json::uint64_word, as every count field in these tables
// does.
constexpr json::field_desc at_risk_fields[] = {
    json::field<&AtRiskEntry::provider_name>("provider_name"),
    json::field<&AtRiskEntry::package_name>("package_name"),
    json::field<&AtRiskEntry::current_version>("current_version"),
    json::field<&AtRiskEntry::target_version>("target_version"),
    json::field<&AtRiskEntry::breaking_change>("breaking_change"),
    json::field<&AtRiskEntry::callsites_count>("callsites_count", json::required, &json::uint64_word),
    json::field<&AtRiskEntry::affected_files>("affected_files"),
    json::field<&AtRiskEntry::is_auto_repairable>("is_auto_repairable"),
    json::field<&AtRiskEntry::migration_guide_url>("migration_guide_url"),
};
// The record descriptors are namespace-scope constants. audit_report_fields takes their addresses,
// so each one must be defined before that table.
constexpr json::record_desc<AtRiskEntry> at_risk{.fields = at_risk_fields};

// days_remaining is the only field in the audit tables marked json::nullable.
constexpr json::field_desc watchlist_fields[] = {
    json::field<&WatchlistEntry::provider_name>("provider_name"),
    json::field<&WatchlistEntry::method_pattern>("method_pattern"),
    json::field<&WatchlistEntry::deprecation_deadline>("deprecation_deadline"),
    json::field<&WatchlistEntry::days_remaining>("days_remaining", json::nullable),
    json::field<&WatchlistEntry::callsite_count>("callsite_count", json::required, &json::uint64_word),
    json::field<&WatchlistEntry::documentation_url>("documentation_url"),
};
constexpr json::record_desc<WatchlistEntry> watchlist{.fields = watchlist_fields};

constexpr json::field_desc healthy_fields[] = {
    json::field<&HealthyEntry::provider_name>("provider_name"),
    json::field<&HealthyEntry::package_name>("package_name"),
    json::field<&HealthyEntry::current_version>("current_version"),
    json::field<&HealthyEntry::callsite_count>("callsite_count", json::required, &json::uint64_word),
    json::field<&HealthyEntry::status_message>("status_message"),
};
constexpr json::record_desc<HealthyEntry> healthy{.fields = healthy_fields};

// The three entry lists are required fields whose element records are the descriptors above,
// passed by address. The totals are counts written through json::uint64_word.
constexpr json::field_desc audit_report_fields[] = {
    json::field<&AuditReport::total_providers_detected>("total_providers_detected", json::required, &json::uint64_word),
    json::field<&AuditReport::total_callsites_mapped>("total_callsites_mapped", json::required, &json::uint64_word),
    json::field<&AuditReport::at_risk>("at_risk", json::required, &at_risk),
    json::field<&AuditReport::watchlist>("watchlist", json::required, &watchlist),
    json::field<&AuditReport::healthy>("healthy", json::required, &healthy),
    json::field<&AuditReport::total_auto_repairable>("total_auto_repairable", json::required, &json::uint64_word),
};
constexpr json::record_desc<AuditReport> audit_report{.fields = audit_report_fields};

}  // namespace

// The whole report is written in one call, starting from the top record descriptor. The nested
// lists are reached through the descriptor pointers in audit_report_fields.
std::string write_audit_report(const AuditReport& report) { return json::write_document(report, &audit_report); }

}  // namespace tolvane::fixweave
