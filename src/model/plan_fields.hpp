// The plan records described once for the record reader, which reads and writes them by these tables.
#pragma once

#include "json/record_reader.hpp"
#include "model/plan.hpp"
#include "model/plan_names.hpp"

namespace tolvane::model::detail {

inline constexpr auto severity_cases = json::unit_variants<Severity>(severity_names);
inline constexpr json::variant_desc<Severity> severity{severity_cases};
inline constexpr auto plan_status_cases = json::unit_variants<PlanStatus>(plan_status_names);
inline constexpr json::variant_desc<PlanStatus> plan_status{plan_status_cases};
inline constexpr auto unresolved_reason_cases = json::unit_variants<UnresolvedReason>(unresolved_reason_names);
inline constexpr json::variant_desc<UnresolvedReason> unresolved_reason{unresolved_reason_cases};

inline constexpr json::field_desc affected_callsite_fields[] = {
    json::field<&AffectedCallsite::file_path>("file_path"),
    json::field<&AffectedCallsite::line_number>("line_number", json::required, &json::size_word),
    json::field<&AffectedCallsite::line_content>("line_content"),
    json::field<&AffectedCallsite::matched_pattern>("matched_pattern"),
};
inline constexpr json::record_desc<AffectedCallsite> affected_callsite{
    "struct AffectedCallsite", "struct AffectedCallsite with 4 elements", affected_callsite_fields};

// inferred_operation may be left out of an object (it is then none), but the array form
// needs all eight values, null standing for none.
inline constexpr json::field_desc unresolved_callsite_fields[] = {
    json::field<&UnresolvedCallsite::reason>("reason", json::required, &unresolved_reason),
    json::field<&UnresolvedCallsite::file_path>("file_path"),
    json::field<&UnresolvedCallsite::line_number>("line_number", json::required, &json::size_word),
    json::field<&UnresolvedCallsite::source_text>("source_text"),
    json::field<&UnresolvedCallsite::provider>("provider"),
    json::field<&UnresolvedCallsite::inferred_operation>("inferred_operation", json::nullable),
    json::field<&UnresolvedCallsite::confidence_evidence>("confidence_evidence"),
    json::field<&UnresolvedCallsite::why_autofix_disabled>("why_autofix_disabled"),
};
inline constexpr json::record_desc<UnresolvedCallsite> unresolved_callsite{
    "struct UnresolvedCallsite", "struct UnresolvedCallsite with 8 elements", unresolved_callsite_fields};

// The two lists at the end have defaults, so the array form may stop after 9 or 10 values.
inline constexpr json::field_desc impacted_endpoint_fields[] = {
    json::field<&ImpactedEndpoint::path>("path"),
    json::field<&ImpactedEndpoint::method>("method"),
    json::field<&ImpactedEndpoint::change_summary>("change_summary"),
    json::field<&ImpactedEndpoint::severity>("severity", json::required, &severity),
    json::field<&ImpactedEndpoint::affected_callsites>("affected_callsites", json::required, &affected_callsite),
    json::field<&ImpactedEndpoint::confirmed_count>("confirmed_count", json::required, &json::size_word),
    json::field<&ImpactedEndpoint::false_positive_count>("false_positive_count", json::required, &json::size_word),
    json::field<&ImpactedEndpoint::unresolvable_count>("unresolvable_count", json::required, &json::size_word),
    json::field<&ImpactedEndpoint::total_sdk_references>("total_sdk_references", json::required, &json::size_word),
    json::field<&ImpactedEndpoint::unresolved_callsites>("unresolved_callsites", json::defaulted, &unresolved_callsite),
    json::field<&ImpactedEndpoint::provably_unaffected_callsites>("provably_unaffected_callsites", json::defaulted,
                                                                  &affected_callsite),
};
inline constexpr json::record_desc<ImpactedEndpoint> impacted_endpoint{
    "struct ImpactedEndpoint", "struct ImpactedEndpoint with 11 elements", impacted_endpoint_fields};

inline constexpr json::field_desc patch_target_fields[] = {
    json::field<&PatchTarget::file_path>("file_path"),
    json::field<&PatchTarget::line_numbers>("line_numbers", json::required, &json::size_word),
    json::field<&PatchTarget::reason>("reason"),
    json::field<&PatchTarget::upstream_change>("upstream_change"),
};
inline constexpr json::record_desc<PatchTarget> patch_target{"struct PatchTarget", "struct PatchTarget with 4 elements",
                                                             patch_target_fields};

inline constexpr json::field_desc verification_spec_fields[] = {
    json::field<&VerificationSpec::endpoint>("endpoint"),
    json::field<&VerificationSpec::method>("method"),
    json::field<&VerificationSpec::fields_to_verify>("fields_to_verify"),
};
inline constexpr json::record_desc<VerificationSpec> verification_spec{
    "struct VerificationSpec", "struct VerificationSpec with 3 elements", verification_spec_fields};

inline constexpr json::field_desc maintenance_plan_fields[] = {
    json::field<&MaintenancePlan::status>("status", json::required, &plan_status),
    json::field<&MaintenancePlan::api_name>("api_name"),
    json::field<&MaintenancePlan::old_version>("old_version"),
    json::field<&MaintenancePlan::new_version>("new_version"),
    json::field<&MaintenancePlan::breaking_changes>("breaking_changes", json::required, &json::size_word),
    json::field<&MaintenancePlan::total_affected_files>("total_affected_files", json::required, &json::size_word),
    json::field<&MaintenancePlan::total_affected_callsites>("total_affected_callsites", json::required,
                                                            &json::size_word),
    json::field<&MaintenancePlan::impacted_endpoints>("impacted_endpoints", json::required, &impacted_endpoint),
    json::field<&MaintenancePlan::patch_targets>("patch_targets", json::required, &patch_target),
    json::field<&MaintenancePlan::verification_specs>("verification_specs", json::required, &verification_spec),
};
inline constexpr json::record_desc<MaintenancePlan> maintenance_plan{
    "struct MaintenancePlan", "struct MaintenancePlan with 10 elements", maintenance_plan_fields};

// Each length text names its table's field count.
static_assert(json::length_text_matches(affected_callsite));
static_assert(json::length_text_matches(unresolved_callsite));
static_assert(json::length_text_matches(impacted_endpoint));
static_assert(json::length_text_matches(patch_target));
static_assert(json::length_text_matches(verification_spec));
static_assert(json::length_text_matches(maintenance_plan));

}  // namespace tolvane::model::detail
