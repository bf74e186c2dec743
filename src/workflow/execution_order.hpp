// Puts a workflow's steps in an order in which every step follows all it depends on.
#pragma once

#include <string>
#include <vector>

#include "common/outcome.hpp"
#include "workflow/workflow_def.hpp"

namespace tolvane::workflow {

inline constexpr const char* circular_dependency_message = "Circular dependency detected in workflow";

// Every step name once, in execution order: whenever several steps have all their
// dependencies placed, the smallest name by bytes goes next. Fails with
// circular_dependency_message when some step can never be placed: a cycle, a
// dependency on itself or on a name no step bears, or a repeated step name.
// No steps give an empty order.
outcome<std::vector<std::string>> execution_order(const WorkflowDef& def);

}  // namespace tolvane::workflow
