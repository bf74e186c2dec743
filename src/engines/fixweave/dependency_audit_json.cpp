// The audit report as one pretty-printed JSON document.
#include "engines/fixweave/dependency_audit.hpp"
#include "json/pretty_writer.hpp"

namespace tolvane::fixweave {

namespace {

void text_field(json::pretty_writer& out, std::string_view key, std::string_view value) {
    out.key(key);
    out.string(value);
}

void count_field(json::pretty_writer& out, std::string_view key, count value) {
    out.key(key);
    out.unsigned_integer(value);
}

}  // namespace

std::string write_audit_report(const AuditReport& report) {
    json::pretty_writer out;
    out.begin_object();
    count_field(out, "total_providers_detected", report.total_providers_detected);
    count_field(out, "total_callsites_mapped", report.total_callsites_mapped);
    out.key("at_risk");
    out.begin_array();
    for (const auto& e : report.at_risk) {
        out.begin_object();
        text_field(out, "provider_name", e.provider_name);
        text_field(out, "package_name", e.package_name);
        text_field(out, "current_version", e.current_version);
        text_field(out, "target_version", e.target_version);
        text_field(out, "breaking_change", e.breaking_change);
        count_field(out, "callsites_count", e.callsites_count);
        out.key("affected_files");
        out.begin_array();
        for (const auto& file : e.affected_files) out.string(file);
        out.end_array();
        out.key("is_auto_repairable");
        out.boolean(e.is_auto_repairable);
        text_field(out, "migration_guide_url", e.migration_guide_url);
        out.end_object();
    }
    out.end_array();
    out.key("watchlist");
    out.begin_array();
    for (const auto& e : report.watchlist) {
        out.begin_object();
        text_field(out, "provider_name", e.provider_name);
        text_field(out, "method_pattern", e.method_pattern);
        text_field(out, "deprecation_deadline", e.deprecation_deadline);
        out.key("days_remaining");
        if (e.days_remaining) {
            out.signed_integer(*e.days_remaining);
        } else {
            out.null();
        }
        count_field(out, "callsite_count", e.callsite_count);
        text_field(out, "documentation_url", e.documentation_url);
        out.end_object();
    }
    out.end_array();
    out.key("healthy");
    out.begin_array();
    for (const auto& e : report.healthy) {
        out.begin_object();
        text_field(out, "provider_name", e.provider_name);
        text_field(out, "package_name", e.package_name);
        text_field(out, "current_version", e.current_version);
        count_field(out, "callsite_count", e.callsite_count);
        text_field(out, "status_message", e.status_message);
        out.end_object();
    }
    out.end_array();
    count_field(out, "total_auto_repairable", report.total_auto_repairable);
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::fixweave
