// The module function workflow_validate: read the workflow, list what is wrong with it.
#include "module/bodies.hpp"
#include "workflow/validation.hpp"
#include "workflow/workflow_reader.hpp"

namespace tolvane::bodies {

outcome<text_list> workflow_validate(std::string_view workflow_json) {
    outcome<workflow::WorkflowDef> def = workflow::parse_workflow(workflow_json);
    if (!def.ok()) return std::move(def).take_failure();
    return workflow::validate_workflow(def.value());
}

}  // namespace tolvane::bodies
