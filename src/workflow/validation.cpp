// Validation of a workflow's step names and dependencies.
#include "workflow/validation.hpp"

#include <string_view>
#include <unordered_set>

namespace tolvane::workflow {

std::vector<std::string> validate_workflow(const WorkflowDef& def) {
    std::vector<std::string> messages;
    if (def.steps.empty()) messages.emplace_back("Workflow must have at least one step");

    // Names are compared as bytes; the views point into `def`, which outlives both sets.
    std::unordered_set<std::string_view> all_names;
    all_names.reserve(def.steps.size());
    for (const WorkflowStep& step : def.steps) {
        if (!all_names.insert(step.name).second) {
            messages.push_back("Duplicate step name: '" + step.name + "'");
        }
    }

    for (const WorkflowStep& step : def.steps) {
        for (const std::string& dependency : step.depends_on) {
            if (!all_names.contains(dependency)) {
                messages.push_back("Step '" + step.name + "' depends on '" + dependency + "' which does not exist");
            }
            // A step's own name is always in the set, so at most one of the two fires.
            if (dependency == step.name) {
                messages.push_back("Step '" + step.name + "' depends on itself");
            }
        }
    }
    return messages;
}

}  // namespace tolvane::workflow
