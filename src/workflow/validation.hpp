// Lists what is wrong with a workflow's steps: none at all, repeated names, bad dependencies.
#pragma once

#include <string>
#include <vector>

#include "workflow/workflow_def.hpp"

namespace tolvane::workflow {

// The problems found, in a fixed order: the empty-workflow message, then every repeated
// name at each repetition, then each dependency on a missing step or on the step itself,
// step by step and entry by entry. Empty when nothing is wrong. Cycles through several
// steps are not looked for; ordering reports them.
std::vector<std::string> validate_workflow(const WorkflowDef& def);

}  // namespace tolvane::workflow
