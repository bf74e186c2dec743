// The repair planner: diffs two documents, classifies every call site against every changed endpoint, assembles the
// plan.
#include "engines/fixweave/maintenance_plan_builder.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engines/ast/locator.hpp"
#include "engines/fixweave/callsite_classifier.hpp"
#include "engines/schema/differ.hpp"
#include "engines/schema/openapi_reader.hpp"
#include "text/ascii_case.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

using model::Severity;

namespace {

Severity highest_severity(const std::vector<schema::FieldChange>& changes) {
    Severity highest = Severity::Info;
    for (const schema::FieldChange& c : changes) highest = std::max(highest, c.severity);
    return highest;
}

std::string refusal_text(model::UnresolvedReason reason) {
    std::string text = "Uncertainty threshold exceeded (";
    text += model::unresolved_reason_name(reason);
    text += "). Automated modification prohibited by safety policy.";
    return text;
}

// The call sites of one scan gathered by (kind, matched pattern): every member of a
// group gets the same verdict against an endpoint, so each group is judged once.
class pattern_groups {
public:
    pattern_groups(const std::vector<ast::Callsite>& callsites, const OperationIndex& index) {
        m_group_of_site.reserve(callsites.size());
        for (const ast::Callsite& c : callsites) {
            auto& by_pattern = m_by_kind[static_cast<std::size_t>(c.kind)];
            auto [slot, added] = by_pattern.try_emplace(c.matched_pattern, m_groups.size());
            if (added) {
                m_groups.emplace_back(c.kind, c.matched_pattern, index);
                m_sizes.push_back(0);
            }
            m_group_of_site.push_back(slot->second);
            ++m_sizes[slot->second];
        }
    }

    std::size_t size() const noexcept { return m_groups.size(); }
    const prepared_pattern& group(std::size_t g) const { return m_groups[g]; }
    std::size_t members(std::size_t g) const { return m_sizes[g]; }
    std::size_t group_of(std::size_t site) const { return m_group_of_site[site]; }

private:
    std::array<std::unordered_map<std::string_view, std::size_t>, 4> m_by_kind;
    std::vector<prepared_pattern> m_groups;
    std::vector<std::size_t> m_sizes;
    std::vector<std::size_t> m_group_of_site;
};

model::UnresolvedCallsite unresolved_from(const ast::Callsite& c, const prepared_pattern& p,
                                          const std::string& provider, const std::string& refusal) {
    model::UnresolvedCallsite u;
    u.reason = p.reason();
    u.file_path = c.file_path;
    u.line_number = c.line_number;
    u.source_text = text::trim(c.line_content);
    u.provider = provider;
    u.confidence_evidence = p.message();
    u.why_autofix_disabled = refusal;
    return u;
}

std::string joined_descriptions(const std::vector<schema::FieldChange>& changes) {
    std::string joined;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0) joined += "; ";
        joined += changes[i].description;
    }
    return joined;
}

}  // namespace

model::AffectedCallsite affected_callsite_from(const ast::Callsite& callsite) {
    return model::AffectedCallsite{callsite.file_path, callsite.line_number, callsite.line_content,
                                   callsite.matched_pattern};
}

std::vector<std::string> verification_fields(const std::vector<schema::FieldChange>& changes) {
    std::vector<std::string> fields;
    for (const schema::FieldChange& c : changes) {
        if (std::holds_alternative<schema::ParameterRemoved>(c.kind) ||
            std::holds_alternative<schema::ParameterTypeChanged>(c.kind) ||
            std::holds_alternative<schema::ResponseFieldRemoved>(c.kind) ||
            std::holds_alternative<schema::ResponseFieldTypeChanged>(c.kind)) {
            fields.push_back(c.field_path);
        }
    }
    return fields;
}

std::vector<model::PatchTarget> patch_targets_of(const schema::EndpointChange& endpoint,
                                                 const std::vector<model::AffectedCallsite>& confirmed) {
    std::vector<model::PatchTarget> targets;
    std::unordered_map<std::string_view, std::size_t> target_of_file;
    for (const model::AffectedCallsite& site : confirmed) {
        auto [slot, added] = target_of_file.try_emplace(site.file_path, targets.size());
        if (added) targets.push_back(model::PatchTarget{site.file_path, {}, {}, {}});
        targets[slot->second].line_numbers.push_back(site.line_number);
    }
    if (targets.empty()) return targets;
    // The reason names the endpoint whatever its severity.
    std::string reason = text::ascii_upper(endpoint.method);
    reason += ' ';
    reason += endpoint.path;
    reason += " has breaking changes";
    const std::string upstream = joined_descriptions(endpoint.changes);
    for (model::PatchTarget& t : targets) {
        std::sort(t.line_numbers.begin(), t.line_numbers.end());
        t.line_numbers.erase(std::unique(t.line_numbers.begin(), t.line_numbers.end()), t.line_numbers.end());
        t.reason = reason;
        t.upstream_change = upstream;
    }
    return targets;
}

model::MaintenancePlan clean_plan(const schema::SchemaDiff& diff) {
    model::MaintenancePlan plan;
    plan.status = model::PlanStatus::Clean;
    plan.api_name = diff.new_spec.title;
    plan.old_version = diff.old_spec.version;
    plan.new_version = diff.new_spec.version;
    return plan;
}

model::MaintenancePlan assemble_plan(const schema::SchemaDiff& diff, const std::vector<ast::Callsite>& callsites,
                                     const OperationIndex& index) {
    model::MaintenancePlan plan = clean_plan(diff);
    plan.breaking_changes = diff.breaking_count;
    const std::string& provider = plan.api_name;

    const pattern_groups groups(callsites, index);
    std::vector<std::string> refusals;  // by UnresolvedReason number, made on first use
    std::vector<OutcomeKind> verdicts(groups.size());
    std::unordered_set<std::string_view> affected_files;

    for (const schema::EndpointChange& e : diff.endpoint_changes) {
        const Severity severity = highest_severity(e.changes);
        const endpoint_route route(e);
        std::array<std::size_t, 3> totals{};  // call sites per OutcomeKind
        for (std::size_t g = 0; g < groups.size(); ++g) {
            verdicts[g] = route.verdict(groups.group(g));
            totals[static_cast<std::size_t>(verdicts[g])] += groups.members(g);
        }
        const std::size_t confirmed = totals[static_cast<std::size_t>(OutcomeKind::Confirmed)];
        // A Warning endpoint with nothing confirmed leaves no trace, so its call sites
        // are not even visited.
        if (confirmed == 0 && severity != Severity::Breaking) continue;

        model::ImpactedEndpoint& ie = plan.impacted_endpoints.emplace_back();
        ie.path = e.path;
        ie.method = e.method;
        for (const schema::FieldChange& c : e.changes) ie.change_summary.push_back(c.description);
        ie.severity = severity;
        ie.affected_callsites.reserve(confirmed);
        ie.provably_unaffected_callsites.reserve(totals[static_cast<std::size_t>(OutcomeKind::OtherOperation)]);
        ie.unresolved_callsites.reserve(totals[static_cast<std::size_t>(OutcomeKind::Unresolved)]);
        for (std::size_t i = 0; i < callsites.size(); ++i) {
            const ast::Callsite& c = callsites[i];
            const std::size_t g = groups.group_of(i);
            switch (verdicts[g]) {
                case OutcomeKind::Confirmed:
                    ie.affected_callsites.push_back(affected_callsite_from(c));
                    affected_files.insert(c.file_path);
                    break;
                case OutcomeKind::OtherOperation:
                    ie.provably_unaffected_callsites.push_back(affected_callsite_from(c));
                    break;
                case OutcomeKind::Unresolved: {
                    const prepared_pattern& p = groups.group(g);
                    const auto reason = static_cast<std::size_t>(p.reason());
                    if (refusals.size() <= reason) refusals.resize(reason + 1);
                    if (refusals[reason].empty()) refusals[reason] = refusal_text(p.reason());
                    ie.unresolved_callsites.push_back(unresolved_from(c, p, provider, refusals[reason]));
                    break;
                }
            }
        }
        ie.confirmed_count = ie.affected_callsites.size();
        ie.false_positive_count = ie.provably_unaffected_callsites.size();
        ie.unresolvable_count = ie.unresolved_callsites.size();
        ie.total_sdk_references = callsites.size();
        plan.total_affected_callsites += ie.confirmed_count;

        if (!ie.affected_callsites.empty()) {
            for (model::PatchTarget& t : patch_targets_of(e, ie.affected_callsites)) {
                plan.patch_targets.push_back(std::move(t));
            }
            std::vector<std::string> fields = verification_fields(e.changes);
            if (!fields.empty()) {
                plan.verification_specs.push_back(model::VerificationSpec{e.path, e.method, std::move(fields)});
            }
        }
    }
    plan.total_affected_files = affected_files.size();
    plan.status = plan.total_affected_callsites > 0 ? model::PlanStatus::ActionRequired : model::PlanStatus::NoImpact;
    return plan;
}

outcome<model::MaintenancePlan> build_maintenance_plan(std::string_view old_json, std::string_view new_json,
                                                       std::string_view repo_root, const ast::ScanConfig& config) {
    outcome<schema::ParsedSpec> old_spec = schema::parse_openapi(old_json);
    if (!old_spec.ok()) return std::move(old_spec).take_failure();
    outcome<schema::ParsedSpec> new_spec = schema::parse_openapi(new_json);
    if (!new_spec.ok()) return std::move(new_spec).take_failure();
    const schema::SchemaDiff diff = schema::diff_specs(old_spec.value(), new_spec.value());
    // Nothing that can break a caller: the tree is not read at all.
    if (diff.breaking_count == 0 && diff.warning_count == 0) return clean_plan(diff);
    const ast::ScanResult scan = ast::scan_repository(std::string(repo_root), config);
    const OperationIndex index = build_operation_index(new_spec.value());
    return assemble_plan(diff, scan.callsites, index);
}

}  // namespace tolvane::fixweave
