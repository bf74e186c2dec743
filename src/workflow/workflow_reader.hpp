// Reads a workflow document: the records, their defaults and the reader's messages.
#pragma once

#include <string_view>

#include "common/outcome.hpp"
#include "workflow/workflow_def.hpp"

namespace tolvane::workflow {

// Reads one WorkflowDef from the whole text. Every reading failure (syntax, a wrong
// type, a missing or repeated field, an unknown variant, a short array, text after the
// document) is "Workflow parse error: " and the reader's message with its position.
outcome<WorkflowDef> parse_workflow(std::string_view text);

}  // namespace tolvane::workflow
