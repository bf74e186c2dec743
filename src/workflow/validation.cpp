// Validation of a workflow's step names and dependencies.
#include "workflow/validation.hpp"

#include "workflow/name_table.hpp"

namespace tolvane::workflow {

std::vector<std::string> validate_workflow(const WorkflowDef& def) {
    std::vector<std::string> messages;
    if (def.steps.empty()) messages.emplace_back("Workflow must have at least one step");

    // Once every step has been added the table holds all step names.
    detail::name_table names(def.steps.size());
    for (const WorkflowStep& step : def.steps) {
        if (!names.insert(step.name).second) messages.push_back("Duplicate step name: '" + step.name + "'");
    }

    for (const WorkflowStep& step : def.steps) {
        for (const std::string& dependency : step.depends_on) {
            if (names.find(dependency) == detail::no_name) {
                messages.push_back("Step '" + step.name + "' depends on '" + dependency + "' which does not exist");
            }
            // A step's own name is always in the table, so at most one of the two fires.
            if (dependency == step.name) messages.push_back("Step '" + step.name + "' depends on itself");
        }
    }
    return messages;
}

}  // namespace tolvane::workflow
