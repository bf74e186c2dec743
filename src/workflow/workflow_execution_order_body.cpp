// The module function workflow_execution_order: read the workflow, order its steps.
#include "module/bodies.hpp"
#include "workflow/execution_order.hpp"
#include "workflow/workflow_reader.hpp"

namespace tolvane::bodies {

outcome<text_list> workflow_execution_order(std::string_view workflow_json) {
    outcome<workflow::WorkflowDef> def = workflow::parse_workflow(workflow_json);
    if (!def.ok()) return std::move(def).take_failure();
    return workflow::execution_order(def.value());
}

}  // namespace tolvane::bodies
