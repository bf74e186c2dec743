// Writing a plan: every record as an object with all of its keys, in declaration order.
#include "json/pretty_writer.hpp"
#include "model/plan.hpp"

namespace tolvane::model {

namespace {

void write_texts(json::pretty_writer& out, const std::vector<std::string>& texts) {
    out.begin_array();
    for (const std::string& t : texts) out.string(t);
    out.end_array();
}

void write_affected(json::pretty_writer& out, const std::vector<AffectedCallsite>& sites) {
    out.begin_array();
    for (const AffectedCallsite& s : sites) {
        out.begin_object();
        out.key("file_path");
        out.string(s.file_path);
        out.key("line_number");
        out.unsigned_integer(s.line_number);
        out.key("line_content");
        out.string(s.line_content);
        out.key("matched_pattern");
        out.string(s.matched_pattern);
        out.end_object();
    }
    out.end_array();
}

void write_unresolved(json::pretty_writer& out, const std::vector<UnresolvedCallsite>& sites) {
    out.begin_array();
    for (const UnresolvedCallsite& s : sites) {
        out.begin_object();
        out.key("reason");
        out.string(unresolved_reason_name(s.reason));
        out.key("file_path");
        out.string(s.file_path);
        out.key("line_number");
        out.unsigned_integer(s.line_number);
        out.key("source_text");
        out.string(s.source_text);
        out.key("provider");
        out.string(s.provider);
        out.key("inferred_operation");
        if (s.inferred_operation) {
            out.string(*s.inferred_operation);
        } else {
            out.null();
        }
        out.key("confidence_evidence");
        out.string(s.confidence_evidence);
        out.key("why_autofix_disabled");
        out.string(s.why_autofix_disabled);
        out.end_object();
    }
    out.end_array();
}

void write_endpoint(json::pretty_writer& out, const ImpactedEndpoint& e) {
    out.begin_object();
    out.key("path");
    out.string(e.path);
    out.key("method");
    out.string(e.method);
    out.key("change_summary");
    write_texts(out, e.change_summary);
    out.key("severity");
    out.string(severity_name(e.severity));
    out.key("affected_callsites");
    write_affected(out, e.affected_callsites);
    out.key("confirmed_count");
    out.unsigned_integer(e.confirmed_count);
    out.key("false_positive_count");
    out.unsigned_integer(e.false_positive_count);
    out.key("unresolvable_count");
    out.unsigned_integer(e.unresolvable_count);
    out.key("total_sdk_references");
    out.unsigned_integer(e.total_sdk_references);
    out.key("unresolved_callsites");
    write_unresolved(out, e.unresolved_callsites);
    out.key("provably_unaffected_callsites");
    write_affected(out, e.provably_unaffected_callsites);
    out.end_object();
}

void write_patch_target(json::pretty_writer& out, const PatchTarget& t) {
    out.begin_object();
    out.key("file_path");
    out.string(t.file_path);
    out.key("line_numbers");
    out.begin_array();
    for (count line : t.line_numbers) out.unsigned_integer(line);
    out.end_array();
    out.key("reason");
    out.string(t.reason);
    out.key("upstream_change");
    out.string(t.upstream_change);
    out.end_object();
}

void write_verification_spec(json::pretty_writer& out, const VerificationSpec& v) {
    out.begin_object();
    out.key("endpoint");
    out.string(v.endpoint);
    out.key("method");
    out.string(v.method);
    out.key("fields_to_verify");
    write_texts(out, v.fields_to_verify);
    out.end_object();
}

// About the size of the written plan (texts without escapes plus the keys and the
// indentation around them), so that a plan of many megabytes is written into one buffer.
std::size_t estimated_size(const MaintenancePlan& plan) {
    constexpr std::size_t affected_overhead = 160;
    constexpr std::size_t unresolved_overhead = 300;
    auto affected = [](const std::vector<AffectedCallsite>& sites) {
        std::size_t size = 0;
        for (const AffectedCallsite& s : sites) {
            size += affected_overhead + s.file_path.size() + s.line_content.size() + s.matched_pattern.size();
        }
        return size;
    };
    std::size_t size = 1024;
    for (const ImpactedEndpoint& e : plan.impacted_endpoints) {
        size += 512 + e.path.size();
        for (const std::string& c : e.change_summary) size += 16 + c.size();
        size += affected(e.affected_callsites) + affected(e.provably_unaffected_callsites);
        for (const UnresolvedCallsite& u : e.unresolved_callsites) {
            size += unresolved_overhead + u.file_path.size() + u.source_text.size() + u.provider.size() +
                    u.confidence_evidence.size() + u.why_autofix_disabled.size();
        }
    }
    for (const PatchTarget& t : plan.patch_targets) {
        size += 160 + t.file_path.size() + 16 * t.line_numbers.size() + t.reason.size() + t.upstream_change.size();
    }
    // Escapes and deep indentation make a few texts longer; room left over costs nothing
    // until it is written.
    return size + size / 8;
}

}  // namespace

std::string write_maintenance_plan(const MaintenancePlan& plan) {
    json::pretty_writer out;
    out.reserve(estimated_size(plan));
    out.begin_object();
    out.key("status");
    out.string(plan_status_name(plan.status));
    out.key("api_name");
    out.string(plan.api_name);
    out.key("old_version");
    out.string(plan.old_version);
    out.key("new_version");
    out.string(plan.new_version);
    out.key("breaking_changes");
    out.unsigned_integer(plan.breaking_changes);
    out.key("total_affected_files");
    out.unsigned_integer(plan.total_affected_files);
    out.key("total_affected_callsites");
    out.unsigned_integer(plan.total_affected_callsites);
    out.key("impacted_endpoints");
    out.begin_array();
    for (const ImpactedEndpoint& e : plan.impacted_endpoints) write_endpoint(out, e);
    out.end_array();
    out.key("patch_targets");
    out.begin_array();
    for (const PatchTarget& t : plan.patch_targets) write_patch_target(out, t);
    out.end_array();
    out.key("verification_specs");
    out.begin_array();
    for (const VerificationSpec& v : plan.verification_specs) write_verification_spec(out, v);
    out.end_array();
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::model
