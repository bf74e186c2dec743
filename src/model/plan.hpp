// The maintenance-plan records that travel between the planner and the renderers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/count.hpp"
#include "common/outcome.hpp"

namespace tolvane::model {

using tolvane::count;  // also spelt model::count by the records' users

enum class Severity : std::uint8_t { Info, Warning, Breaking };

enum class PlanStatus : std::uint8_t { Clean, NoImpact, ActionRequired };

enum class UnresolvedReason : std::uint8_t {
    ImportReference,
    TypeReference,
    DynamicMethodChain,
    DynamicEndpointConstruction,
    CustomWrapper,
    GenericHttpClient,
    GeneratedCode,
    ReflectionOrMetaprogramming,
    MissingSpecMapping,
    AmbiguousOperation,
    RuntimeOnlyDependency,
    InsufficientEvidence,
    UnsupportedLanguageConstruct,
};

std::string_view severity_name(Severity s);
std::string_view plan_status_name(PlanStatus s);
std::string_view unresolved_reason_name(UnresolvedReason r);

inline constexpr std::size_t unresolved_reason_count =
    static_cast<std::size_t>(UnresolvedReason::UnsupportedLanguageConstruct) + 1;

// Each record is declared once over the type of the texts it holds: std::string in the
// records that are read, kept and passed around (AffectedCallsite, ..., MaintenancePlan),
// std::string_view in the views the planner writes straight from the texts it planned
// from, which must outlive the view. Both are written by the same field tables.
template <class Text>
struct basic_affected_callsite {
    Text file_path;
    count line_number = 0;
    Text line_content;
    Text matched_pattern;
    bool operator==(const basic_affected_callsite&) const = default;
};

template <class Text>
struct basic_unresolved_callsite {
    UnresolvedReason reason = UnresolvedReason::ImportReference;
    Text file_path;
    count line_number = 0;
    Text source_text;
    Text provider;
    std::optional<Text> inferred_operation;
    Text confidence_evidence;
    Text why_autofix_disabled;
    bool operator==(const basic_unresolved_callsite&) const = default;
};

template <class Text>
struct basic_impacted_endpoint {
    Text path;
    Text method;
    std::vector<Text> change_summary;
    Severity severity = Severity::Info;
    std::vector<basic_affected_callsite<Text>> affected_callsites;
    count confirmed_count = 0;
    count false_positive_count = 0;
    count unresolvable_count = 0;
    count total_sdk_references = 0;
    std::vector<basic_unresolved_callsite<Text>> unresolved_callsites;
    std::vector<basic_affected_callsite<Text>> provably_unaffected_callsites;
    bool operator==(const basic_impacted_endpoint&) const = default;
};

template <class Text>
struct basic_patch_target {
    Text file_path;
    std::vector<count> line_numbers;
    Text reason;
    Text upstream_change;
    bool operator==(const basic_patch_target&) const = default;
};

template <class Text>
struct basic_verification_spec {
    Text endpoint;
    Text method;
    std::vector<Text> fields_to_verify;
    bool operator==(const basic_verification_spec&) const = default;
};

template <class Text>
struct basic_maintenance_plan {
    PlanStatus status = PlanStatus::Clean;
    Text api_name;
    Text old_version;
    Text new_version;
    count breaking_changes = 0;
    count total_affected_files = 0;
    count total_affected_callsites = 0;
    std::vector<basic_impacted_endpoint<Text>> impacted_endpoints;
    std::vector<basic_patch_target<Text>> patch_targets;
    std::vector<basic_verification_spec<Text>> verification_specs;
    bool operator==(const basic_maintenance_plan&) const = default;
};

using AffectedCallsite = basic_affected_callsite<std::string>;
using UnresolvedCallsite = basic_unresolved_callsite<std::string>;
using ImpactedEndpoint = basic_impacted_endpoint<std::string>;
using PatchTarget = basic_patch_target<std::string>;
using VerificationSpec = basic_verification_spec<std::string>;
using MaintenancePlan = basic_maintenance_plan<std::string>;

using affected_callsite_view = basic_affected_callsite<std::string_view>;
using unresolved_callsite_view = basic_unresolved_callsite<std::string_view>;
using impacted_endpoint_view = basic_impacted_endpoint<std::string_view>;
using patch_target_view = basic_patch_target<std::string_view>;
using verification_spec_view = basic_verification_spec<std::string_view>;
using maintenance_plan_view = basic_maintenance_plan<std::string_view>;

// Reads one plan from the whole text; the failure is the reader's message with its position.
outcome<MaintenancePlan> read_maintenance_plan(std::string_view text);
// Reads one JSON array of verification specs from the whole text.
outcome<std::vector<VerificationSpec>> read_verification_specs(std::string_view text);
// The plan as one pretty-printed JSON document.
std::string write_maintenance_plan(const MaintenancePlan& plan);
// The same text for a plan given as views.
std::string write_maintenance_plan(const maintenance_plan_view& plan);

}  // namespace tolvane::model
