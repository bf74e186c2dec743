// The maintenance-plan records that travel between the planner and the renderers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::model {

using count = std::uint64_t;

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

struct AffectedCallsite {
    std::string file_path;
    count line_number = 0;
    std::string line_content;
    std::string matched_pattern;
    bool operator==(const AffectedCallsite&) const = default;
};

struct UnresolvedCallsite {
    UnresolvedReason reason = UnresolvedReason::ImportReference;
    std::string file_path;
    count line_number = 0;
    std::string source_text;
    std::string provider;
    std::optional<std::string> inferred_operation;
    std::string confidence_evidence;
    std::string why_autofix_disabled;
    bool operator==(const UnresolvedCallsite&) const = default;
};

struct ImpactedEndpoint {
    std::string path;
    std::string method;
    std::vector<std::string> change_summary;
    Severity severity = Severity::Info;
    std::vector<AffectedCallsite> affected_callsites;
    count confirmed_count = 0;
    count false_positive_count = 0;
    count unresolvable_count = 0;
    count total_sdk_references = 0;
    std::vector<UnresolvedCallsite> unresolved_callsites;
    std::vector<AffectedCallsite> provably_unaffected_callsites;
    bool operator==(const ImpactedEndpoint&) const = default;
};

struct PatchTarget {
    std::string file_path;
    std::vector<count> line_numbers;
    std::string reason;
    std::string upstream_change;
    bool operator==(const PatchTarget&) const = default;
};

struct VerificationSpec {
    std::string endpoint;
    std::string method;
    std::vector<std::string> fields_to_verify;
    bool operator==(const VerificationSpec&) const = default;
};

struct MaintenancePlan {
    PlanStatus status = PlanStatus::Clean;
    std::string api_name;
    std::string old_version;
    std::string new_version;
    count breaking_changes = 0;
    count total_affected_files = 0;
    count total_affected_callsites = 0;
    std::vector<ImpactedEndpoint> impacted_endpoints;
    std::vector<PatchTarget> patch_targets;
    std::vector<VerificationSpec> verification_specs;
    bool operator==(const MaintenancePlan&) const = default;
};

// Reads one plan from the whole text; the failure is the reader's message with its position.
outcome<MaintenancePlan> read_maintenance_plan(std::string_view text);
// Reads one JSON array of verification specs from the whole text.
outcome<std::vector<VerificationSpec>> read_verification_specs(std::string_view text);
// The plan as one pretty-printed JSON document.
std::string write_maintenance_plan(const MaintenancePlan& plan);

}  // namespace tolvane::model
