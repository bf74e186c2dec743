// The plan records described once for the record reader, which reads and writes them by these tables.
#pragma once

#include <string>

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

// Every table is made for both text types from the one list below it (`Text` is
// std::string for the records that are read and written, std::string_view for the
// views, which are only written), so the two cannot differ in a key or its place.

template <class Text>
using affected = basic_affected_callsite<Text>;
template <class Text>
inline constexpr json::field_desc affected_callsite_fields[] = {
    json::field<&affected<Text>::file_path>("file_path"),
    json::field<&affected<Text>::line_number>("line_number", json::required, &json::size_word),
    json::field<&affected<Text>::line_content>("line_content"),
    json::field<&affected<Text>::matched_pattern>("matched_pattern"),
};
template <class Text>
inline constexpr json::record_desc<affected<Text>> affected_callsite{"struct AffectedCallsite",
                                                                     affected_callsite_fields<Text>};

// inferred_operation may be left out of an object (it is then none), but the array form
// needs all eight values, null standing for none.
template <class Text>
using unresolved = basic_unresolved_callsite<Text>;
template <class Text>
inline constexpr json::field_desc unresolved_callsite_fields[] = {
    json::field<&unresolved<Text>::reason>("reason", json::required, &unresolved_reason),
    json::field<&unresolved<Text>::file_path>("file_path"),
    json::field<&unresolved<Text>::line_number>("line_number", json::required, &json::size_word),
    json::field<&unresolved<Text>::source_text>("source_text"),
    json::field<&unresolved<Text>::provider>("provider"),
    json::field<&unresolved<Text>::inferred_operation>("inferred_operation", json::nullable),
    json::field<&unresolved<Text>::confidence_evidence>("confidence_evidence"),
    json::field<&unresolved<Text>::why_autofix_disabled>("why_autofix_disabled"),
};
template <class Text>
inline constexpr json::record_desc<unresolved<Text>> unresolved_callsite{"struct UnresolvedCallsite",
                                                                         unresolved_callsite_fields<Text>};

// The two lists at the end have defaults, so the array form may stop after 9 or 10 values.
template <class Text>
using endpoint = basic_impacted_endpoint<Text>;
template <class Text>
inline constexpr json::field_desc impacted_endpoint_fields[] = {
    json::field<&endpoint<Text>::path>("path"),
    json::field<&endpoint<Text>::method>("method"),
    json::field<&endpoint<Text>::change_summary>("change_summary"),
    json::field<&endpoint<Text>::severity>("severity", json::required, &severity),
    json::field<&endpoint<Text>::affected_callsites>("affected_callsites", json::required, &affected_callsite<Text>),
    json::field<&endpoint<Text>::confirmed_count>("confirmed_count", json::required, &json::size_word),
    json::field<&endpoint<Text>::false_positive_count>("false_positive_count", json::required, &json::size_word),
    json::field<&endpoint<Text>::unresolvable_count>("unresolvable_count", json::required, &json::size_word),
    json::field<&endpoint<Text>::total_sdk_references>("total_sdk_references", json::required, &json::size_word),
    json::field<&endpoint<Text>::unresolved_callsites>("unresolved_callsites", json::defaulted,
                                                       &unresolved_callsite<Text>),
    json::field<&endpoint<Text>::provably_unaffected_callsites>("provably_unaffected_callsites", json::defaulted,
                                                                &affected_callsite<Text>),
};
template <class Text>
inline constexpr json::record_desc<endpoint<Text>> impacted_endpoint{"struct ImpactedEndpoint",
                                                                     impacted_endpoint_fields<Text>};

template <class Text>
using target = basic_patch_target<Text>;
template <class Text>
inline constexpr json::field_desc patch_target_fields[] = {
    json::field<&target<Text>::file_path>("file_path"),
    json::field<&target<Text>::line_numbers>("line_numbers", json::required, &json::size_word),
    json::field<&target<Text>::reason>("reason"),
    json::field<&target<Text>::upstream_change>("upstream_change"),
};
template <class Text>
inline constexpr json::record_desc<target<Text>> patch_target{"struct PatchTarget", patch_target_fields<Text>};

template <class Text>
using spec = basic_verification_spec<Text>;
template <class Text>
inline constexpr json::field_desc verification_spec_fields[] = {
    json::field<&spec<Text>::endpoint>("endpoint"),
    json::field<&spec<Text>::method>("method"),
    json::field<&spec<Text>::fields_to_verify>("fields_to_verify"),
};
template <class Text>
inline constexpr json::record_desc<spec<Text>> verification_spec{"struct VerificationSpec",
                                                                 verification_spec_fields<Text>};

template <class Text>
using plan = basic_maintenance_plan<Text>;
template <class Text>
inline constexpr json::field_desc maintenance_plan_fields[] = {
    json::field<&plan<Text>::status>("status", json::required, &plan_status),
    json::field<&plan<Text>::api_name>("api_name"),
    json::field<&plan<Text>::old_version>("old_version"),
    json::field<&plan<Text>::new_version>("new_version"),
    json::field<&plan<Text>::breaking_changes>("breaking_changes", json::required, &json::size_word),
    json::field<&plan<Text>::total_affected_files>("total_affected_files", json::required, &json::size_word),
    json::field<&plan<Text>::total_affected_callsites>("total_affected_callsites", json::required, &json::size_word),
    json::field<&plan<Text>::impacted_endpoints>("impacted_endpoints", json::required, &impacted_endpoint<Text>),
    json::field<&plan<Text>::patch_targets>("patch_targets", json::required, &patch_target<Text>),
    json::field<&plan<Text>::verification_specs>("verification_specs", json::required, &verification_spec<Text>),
};
template <class Text>
inline constexpr json::record_desc<plan<Text>> maintenance_plan{"struct MaintenancePlan",
                                                                maintenance_plan_fields<Text>};

}  // namespace tolvane::model::detail
