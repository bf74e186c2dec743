// The variant names of the plan's enumerations, in declaration order.
#pragma once

#include <string_view>

namespace tolvane::model::detail {

inline constexpr std::string_view severity_names[] = {"Info", "Warning", "Breaking"};

inline constexpr std::string_view plan_status_names[] = {"Clean", "NoImpact", "ActionRequired"};

inline constexpr std::string_view unresolved_reason_names[] = {
    "ImportReference",
    "TypeReference",
    "DynamicMethodChain",
    "DynamicEndpointConstruction",
    "CustomWrapper",
    "GenericHttpClient",
    "GeneratedCode",
    "ReflectionOrMetaprogramming",
    "MissingSpecMapping",
    "AmbiguousOperation",
    "RuntimeOnlyDependency",
    "InsufficientEvidence",
    "UnsupportedLanguageConstruct",
};

}  // namespace tolvane::model::detail
