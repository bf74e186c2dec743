// Reading plans and verification-spec lists: the plan records described for the record reader.
#include "json/record_reader.hpp"
#include "model/plan.hpp"
#include "model/plan_names.hpp"

namespace tolvane::model {

namespace {

using json::defaulted;
using json::field;
using json::required;
using json::size_word;

constexpr auto severity_cases = json::unit_variants<Severity>(detail::severity_names);
constexpr json::variant_desc<Severity> severity{severity_cases};
constexpr auto plan_status_cases = json::unit_variants<PlanStatus>(detail::plan_status_names);
constexpr json::variant_desc<PlanStatus> plan_status{plan_status_cases};
constexpr auto unresolved_reason_cases = json::unit_variants<UnresolvedReason>(detail::unresolved_reason_names);
constexpr json::variant_desc<UnresolvedReason> unresolved_reason{unresolved_reason_cases};

constexpr json::field_desc affected_callsite_fields[] = {
    field<&AffectedCallsite::file_path>("file_path"),
    field<&AffectedCallsite::line_number>("line_number", required, &size_word),
    field<&AffectedCallsite::line_content>("line_content"),
    field<&AffectedCallsite::matched_pattern>("matched_pattern"),
};
constexpr json::record_desc<AffectedCallsite> affected_callsite{
    "struct AffectedCallsite", "struct AffectedCallsite with 4 elements", affected_callsite_fields};

// inferred_operation may be left out of an object (it is then none), but the array form
// needs all eight values, null standing for none.
constexpr json::field_desc unresolved_callsite_fields[] = {
    field<&UnresolvedCallsite::reason>("reason", required, &unresolved_reason),
    field<&UnresolvedCallsite::file_path>("file_path"),
    field<&UnresolvedCallsite::line_number>("line_number", required, &size_word),
    field<&UnresolvedCallsite::source_text>("source_text"),
    field<&UnresolvedCallsite::provider>("provider"),
    field<&UnresolvedCallsite::inferred_operation>("inferred_operation", json::nullable),
    field<&UnresolvedCallsite::confidence_evidence>("confidence_evidence"),
    field<&UnresolvedCallsite::why_autofix_disabled>("why_autofix_disabled"),
};
constexpr json::record_desc<UnresolvedCallsite> unresolved_callsite{
    "struct UnresolvedCallsite", "struct UnresolvedCallsite with 8 elements", unresolved_callsite_fields};

// The two lists at the end have defaults, so the array form may stop after 9 or 10 values.
constexpr json::field_desc impacted_endpoint_fields[] = {
    field<&ImpactedEndpoint::path>("path"),
    field<&ImpactedEndpoint::method>("method"),
    field<&ImpactedEndpoint::change_summary>("change_summary"),
    field<&ImpactedEndpoint::severity>("severity", required, &severity),
    field<&ImpactedEndpoint::affected_callsites>("affected_callsites", required, &affected_callsite),
    field<&ImpactedEndpoint::confirmed_count>("confirmed_count", required, &size_word),
    field<&ImpactedEndpoint::false_positive_count>("false_positive_count", required, &size_word),
    field<&ImpactedEndpoint::unresolvable_count>("unresolvable_count", required, &size_word),
    field<&ImpactedEndpoint::total_sdk_references>("total_sdk_references", required, &size_word),
    field<&ImpactedEndpoint::unresolved_callsites>("unresolved_callsites", defaulted, &unresolved_callsite),
    field<&ImpactedEndpoint::provably_unaffected_callsites>("provably_unaffected_callsites", defaulted,
                                                            &affected_callsite),
};
constexpr json::record_desc<ImpactedEndpoint> impacted_endpoint{
    "struct ImpactedEndpoint", "struct ImpactedEndpoint with 11 elements", impacted_endpoint_fields};

constexpr json::field_desc patch_target_fields[] = {
    field<&PatchTarget::file_path>("file_path"),
    field<&PatchTarget::line_numbers>("line_numbers", required, &size_word),
    field<&PatchTarget::reason>("reason"),
    field<&PatchTarget::upstream_change>("upstream_change"),
};
constexpr json::record_desc<PatchTarget> patch_target{"struct PatchTarget", "struct PatchTarget with 4 elements",
                                                      patch_target_fields};

constexpr json::field_desc verification_spec_fields[] = {
    field<&VerificationSpec::endpoint>("endpoint"),
    field<&VerificationSpec::method>("method"),
    field<&VerificationSpec::fields_to_verify>("fields_to_verify"),
};
constexpr json::record_desc<VerificationSpec> verification_spec{
    "struct VerificationSpec", "struct VerificationSpec with 3 elements", verification_spec_fields};

constexpr json::field_desc maintenance_plan_fields[] = {
    field<&MaintenancePlan::status>("status", required, &plan_status),
    field<&MaintenancePlan::api_name>("api_name"),
    field<&MaintenancePlan::old_version>("old_version"),
    field<&MaintenancePlan::new_version>("new_version"),
    field<&MaintenancePlan::breaking_changes>("breaking_changes", required, &size_word),
    field<&MaintenancePlan::total_affected_files>("total_affected_files", required, &size_word),
    field<&MaintenancePlan::total_affected_callsites>("total_affected_callsites", required, &size_word),
    field<&MaintenancePlan::impacted_endpoints>("impacted_endpoints", required, &impacted_endpoint),
    field<&MaintenancePlan::patch_targets>("patch_targets", required, &patch_target),
    field<&MaintenancePlan::verification_specs>("verification_specs", required, &verification_spec),
};
constexpr json::record_desc<MaintenancePlan> maintenance_plan{
    "struct MaintenancePlan", "struct MaintenancePlan with 10 elements", maintenance_plan_fields};

}  // namespace

outcome<MaintenancePlan> read_maintenance_plan(std::string_view text) {
    return json::read_document<MaintenancePlan>(text, &maintenance_plan);
}

outcome<std::vector<VerificationSpec>> read_verification_specs(std::string_view text) {
    return json::read_document<std::vector<VerificationSpec>>(text, &verification_spec);
}

}  // namespace tolvane::model
