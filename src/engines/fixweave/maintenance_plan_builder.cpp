// The repair planner: diffs two documents, classifies every call site against every changed endpoint, assembles the
// plan.
#include "engines/fixweave/maintenance_plan_builder.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/enum_text.hpp"
#include "engines/ast/locator.hpp"
#include "engines/fixweave/callsite_classifier.hpp"
#include "engines/schema/differ.hpp"
#include "engines/schema/openapi_reader.hpp"
#include "text/ascii.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

using model::Severity;

namespace {

Severity highest_severity(const std::vector<schema::FieldChange>& changes) {
    // Starting at Info means an endpoint with an empty change list is reported as Info.
    Severity highest = Severity::Info;
    for (const schema::FieldChange& c : changes) highest = std::max(highest, c.severity);
    return highest;
}

// The reason's name is placed inside the text; assembled_plan::refusal builds it at most once per
// reason.
std::string refusal_text(model::UnresolvedReason reason) {
    std::string text = "Uncertainty threshold exceeded (";
    text += model::unresolved_reason_name(reason);
    text += "). Automated modification prohibited by safety policy.";
    return text;
}

// The reason names the endpoint whatever its severity.
std::string patch_reason(const schema::EndpointChange& endpoint) {
    // A method "get" on "/users" gives "GET /users has breaking changes".
    std::string reason = text::ascii_upper(endpoint.method);
    reason += ' ';
    reason += endpoint.path;
    reason += " has breaking changes";
    return reason;
}

std::string joined_descriptions(const std::vector<schema::FieldChange>& changes) {
    std::string joined;
    // The separator goes before every description but the first: "a" and "b" give "a; b", and no
    // changes give an empty string.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0) joined += "; ";
        joined += changes[i].description;
    }
    return joined;
}

model::affected_callsite_view affected_from(const ast::Callsite& c) {
    // The line content is kept as scanned, untrimmed, unlike the unresolved records, which trim
    // it.
    return model::affected_callsite_view{c.file_path, c.line_number, c.line_content, c.matched_pattern};
}

}  // namespace

std::vector<std::string_view> verification_fields(const std::vector<schema::FieldChange>& changes) {
    std::vector<std::string_view> fields;
    for (const schema::FieldChange& c : changes) {
        // Only these four kinds ask for verification; added fields and other changes contribute no
        // path.
        if (std::holds_alternative<schema::ParameterRemoved>(c.kind) ||
            std::holds_alternative<schema::ParameterTypeChanged>(c.kind) ||
            std::holds_alternative<schema::ResponseFieldRemoved>(c.kind) ||
            std::holds_alternative<schema::ResponseFieldTypeChanged>(c.kind)) {
            fields.push_back(c.field_path);
        }
    }
    return fields;
}

std::vector<model::patch_target_view> patch_targets_of(const std::vector<model::affected_callsite_view>& confirmed,
                                                       std::string_view reason, std::string_view upstream) {
    std::vector<model::patch_target_view> targets;
    std::unordered_map<std::string_view, std::size_t> target_of_file;
    for (const model::affected_callsite_view& site : confirmed) {
        // The map holds an index, not a pointer, so it stays valid when `targets` reallocates;
        // `added` is true only on a file's first occurrence.
        auto [slot, added] = target_of_file.try_emplace(site.file_path, targets.size());
        if (added) targets.push_back(model::patch_target_view{site.file_path, {}, reason, upstream});
        targets[slot->second].line_numbers.push_back(site.line_number);
    }
    for (model::patch_target_view& t : targets) {
        std::sort(t.line_numbers.begin(), t.line_numbers.end());
        t.line_numbers.erase(std::unique(t.line_numbers.begin(), t.line_numbers.end()), t.line_numbers.end());
    }
    return targets;
}

model::maintenance_plan_view clean_plan(const schema::SchemaDiff& diff) {
    model::maintenance_plan_view plan;
    // The constructor starts from this plan and replaces the status once every endpoint has been
    // seen.
    plan.status = model::PlanStatus::Clean;
    plan.api_name = diff.new_spec.title;
    plan.old_version = diff.old_spec.version;
    plan.new_version = diff.new_spec.version;
    return plan;
}

assembled_plan::assembled_plan(const schema::SchemaDiff& diff, const std::vector<ast::Callsite>& callsites,
                               const OperationIndex& index)
    : m_groups(callsites, index), m_plan(clean_plan(diff)) {
    m_plan.breaking_changes = diff.breaking_count;
    // One verdict per pattern group, not per call site; the vector is overwritten for each
    // endpoint.
    std::vector<outcome_kind> verdicts(m_groups.size());
    std::unordered_set<std::string_view> affected_files;

    for (const schema::EndpointChange& e : diff.endpoint_changes) {
        const Severity severity = highest_severity(e.changes);
        const endpoint_route route(e);
        std::array<std::size_t, outcome_kind_count> totals{};  // call sites per verdict
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            verdicts[g] = route.verdict(m_groups.group(g));
            // Each group adds its member count, so the totals count call sites and can size the
            // lists below exactly.
            row_of(totals, verdicts[g]) += m_groups.members(g);
        }
        // A Warning endpoint with nothing confirmed leaves no trace, so its call sites
        // are not even visited.
        if (row_of(totals, outcome_kind::confirmed) == 0 && severity != Severity::Breaking) continue;

        // The reference is used only within this iteration; add_repairs appends to other lists, so
        // it stays valid here.
        model::impacted_endpoint_view& listed = m_plan.impacted_endpoints.emplace_back();
        listed.path = e.path;
        listed.method = e.method;
        for (const schema::FieldChange& c : e.changes) listed.change_summary.push_back(c.description);
        listed.severity = severity;
        listed.affected_callsites.reserve(row_of(totals, outcome_kind::confirmed));
        listed.provably_unaffected_callsites.reserve(row_of(totals, outcome_kind::other_operation));
        listed.unresolved_callsites.reserve(row_of(totals, outcome_kind::unresolved));
        add_callsites(listed, callsites, verdicts);
        for (const model::affected_callsite_view& site : listed.affected_callsites) {
            affected_files.insert(site.file_path);
        }
        // confirmed_count is set by add_callsites from the size of the affected list.
        m_plan.total_affected_callsites += listed.confirmed_count;
        // A Breaking endpoint with no confirmed call site is still listed, but it gets no patch
        // targets or verification spec.
        if (!listed.affected_callsites.empty()) add_repairs(e, listed);
    }
    // The set counts a file once even when several endpoints confirm call sites in it.
    m_plan.total_affected_files = affected_files.size();
    m_plan.status =
        m_plan.total_affected_callsites > 0 ? model::PlanStatus::ActionRequired : model::PlanStatus::NoImpact;
}

// Every call site in scan order, in the list of its group's verdict.
void assembled_plan::add_callsites(model::impacted_endpoint_view& endpoint, const std::vector<ast::Callsite>& callsites,
                                   const std::vector<outcome_kind>& verdicts) {
    for (std::size_t i = 0; i < callsites.size(); ++i) {
        const ast::Callsite& c = callsites[i];
        // The verdict is looked up through the call site's group, because verdicts were computed
        // per group.
        const std::size_t g = m_groups.group_of(i);
        switch (verdicts[g]) {
            // Every case continues the loop, so enum_out_of_range is reached only for a verdict
            // outside the enumeration.
            case outcome_kind::confirmed: endpoint.affected_callsites.push_back(affected_from(c)); continue;
            case outcome_kind::other_operation:
                endpoint.provably_unaffected_callsites.push_back(affected_from(c));
                continue;
            case outcome_kind::unresolved: {
                const prepared_pattern& p = m_groups.group(g);
                endpoint.unresolved_callsites.push_back(
                    model::unresolved_callsite_view{p.reason(), c.file_path, c.line_number, text::trim(c.line_content),
                                                    m_plan.api_name, std::nullopt, p.message(), refusal(p.reason())});
                continue;
            }
        }
        enum_out_of_range();
    }
    endpoint.confirmed_count = endpoint.affected_callsites.size();
    endpoint.false_positive_count = endpoint.provably_unaffected_callsites.size();
    endpoint.unresolvable_count = endpoint.unresolved_callsites.size();
    // This counts every scanned call site, whatever its verdict, so it equals the sum of the three
    // counts.
    endpoint.total_sdk_references = callsites.size();
}

// The patch targets and the verification spec of an endpoint with confirmed call sites.
void assembled_plan::add_repairs(const schema::EndpointChange& endpoint, const model::impacted_endpoint_view& listed) {
    // patch_reason returns a temporary, so the view the targets hold must point at the kept copy.
    const std::string_view reason = keep(patch_reason(endpoint));
    const std::string_view upstream = keep(joined_descriptions(endpoint.changes));
    for (model::patch_target_view& t : patch_targets_of(listed.affected_callsites, reason, upstream)) {
        m_plan.patch_targets.push_back(std::move(t));
    }
    std::vector<std::string_view> fields = verification_fields(endpoint.changes);
    // An endpoint whose changes name no such field gets no verification spec at all.
    if (!fields.empty()) {
        m_plan.verification_specs.push_back(
            model::verification_spec_view{endpoint.path, endpoint.method, std::move(fields)});
    }
}

// Made on first use, then shared by every call site refused for the same reason.
std::string_view assembled_plan::refusal(model::UnresolvedReason reason) {
    std::string_view& slot = row_of(m_refusals, reason);
    // Slots start empty and refusal_text never answers an empty string, so each reason's text is
    // made once.
    if (slot.empty()) slot = keep(refusal_text(reason));
    return slot;
}

// The view refers to the stored copy, not to the argument, which is destroyed on return.
std::string_view assembled_plan::keep(std::string text) { return m_kept.emplace_back(std::move(text)); }

outcome<std::string> maintenance_plan_text(std::string_view old_json, std::string_view new_json,
                                           std::string_view repo_root, const ast::ScanConfig& config) {
    outcome<schema::ParsedSpec> old_spec = schema::parse_openapi(old_json);
    // The old document's failure returns before the new one is parsed, so its message wins when
    // both are broken.
    if (!old_spec.ok()) return std::move(old_spec).take_failure();
    outcome<schema::ParsedSpec> new_spec = schema::parse_openapi(new_json);
    if (!new_spec.ok()) return std::move(new_spec).take_failure();
    const schema::SchemaDiff diff = schema::diff_specs(old_spec.value(), new_spec.value());
    // Nothing that can break a caller: the tree is not read at all.
    if (diff.breaking_count == 0 && diff.warning_count == 0) return model::write_maintenance_plan(clean_plan(diff));
    const ast::ScanResult scan = ast::scan_repository(std::string(repo_root), config);
    // The index is built from the new document, since call sites are matched against the
    // operations as they now stand.
    const OperationIndex index = build_operation_index(new_spec.value());
    const assembled_plan plan(diff, scan.callsites, index);
    // The text is written while the plan, the scan and the diff are still in scope, which the
    // plan's views require.
    return model::write_maintenance_plan(plan.records());
}

}  // namespace tolvane::fixweave
