// Fuzzes the workflow reader, validation and execution order: no crash, the reader's
// prefix and position on every failure, and both results equal to a plain reading of
// the rules (every message rebuilt, Kahn's algorithm with a list sorted after each step).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_fields.hpp"
#include "json/pretty_writer.hpp"
#include "workflow/execution_order.hpp"
#include "workflow/validation.hpp"
#include "workflow/workflow_reader.hpp"

namespace {

using tolvane::fuzzing::require;
using tolvane::workflow::WorkflowDef;

// Rebuilds the messages in the order the validator must give them. The empty-steps message comes
// first, then duplicate names in step order. Then, for each dependency entry, a missing-target
// message is followed by a self-dependency message. `seen` holds every name before dependencies
// are checked, so depending on a later step counts as existing. Example: step a with depends_on
// [a, x] gives "Step 'a' depends on itself" and then the message that 'x' does not exist.
std::vector<std::string> plain_validation(const WorkflowDef& def) {
    std::vector<std::string> messages;
    if (def.steps.empty()) messages.emplace_back("Workflow must have at least one step");
    std::set<std::string> seen;
    for (const auto& step : def.steps) {
        // Each repeat of a name gives one message, so three steps named "s" give two.
        if (!seen.insert(step.name).second) messages.push_back("Duplicate step name: '" + step.name + "'");
    }
    for (const auto& step : def.steps) {
        for (const auto& entry : step.depends_on) {
            if (seen.count(entry) == 0) {
                messages.push_back("Step '" + step.name + "' depends on '" + entry + "' which does not exist");
            }
            if (entry == step.name) messages.push_back("Step '" + step.name + "' depends on itself");
        }
    }
    return messages;
}

// Both tables are indexed by the enumerator's numeric value, so their rows must follow each
// enumeration's declaration order.
constexpr const char* trigger_names[] = {"SchemaDrift",      "Vulnerability", "Incident",
                                         "FrameworkUpgrade", "Scheduled",     "Manual"};
constexpr const char* step_names[] = {"UpstreamWatch", "ImpactAnalysis", "PlanGeneration", "Patch",
                                      "Test",          "Verify",         "Command"};

// The document written back, every record in its object form or in its array form, and
// every bare variant as its name or as {name: null}.
std::string write_workflow(const WorkflowDef& def, bool as_arrays, bool unit_as_object) {
    tolvane::json::pretty_writer out;
    const auto texts = [&](const std::vector<std::string>& list) {
        out.begin_array();
        for (const auto& text : list) out.string(text);
        out.end_array();
    };
    const auto variant = [&](const char* name) {
        // A bare variant is its name as a string. With unit_as_object it is instead an object
        // whose only key is that name, mapped to null.
        if (!unit_as_object) return out.string(name);
        out.begin_object();
        out.key(name);
        out.null();
        out.end_object();
    };
    const auto kind = [&](const tolvane::workflow::StepKind& k) {
        // Every step kind but Command is a bare variant. Command carries its cmd, as a one-element
        // array or as an object with key "cmd" depending on as_arrays.
        if (k.kind != tolvane::workflow::StepKind::tag::Command) return variant(step_names[static_cast<int>(k.kind)]);
        out.begin_object();
        out.key("Command");
        if (as_arrays) {
            out.begin_array();
            out.string(k.cmd);
            out.end_array();
        } else {
            out.begin_object();
            out.key("cmd");
            out.string(k.cmd);
            out.end_object();
        }
        out.end_object();
    };
    // The array form gives fields by position: name, description, trigger as [kind, api_name,
    // schedule_cron], then steps each as [name, kind, compartment, depends_on, timeout_s].
    if (as_arrays) {
        out.begin_array();
        out.string(def.name);
        out.string(def.description);
        out.begin_array();
        variant(trigger_names[static_cast<int>(def.trigger.kind)]);
        out.string(def.trigger.api_name);
        out.string(def.trigger.schedule_cron);
        out.end_array();
        out.begin_array();
        for (const auto& step : def.steps) {
            out.begin_array();
            out.string(step.name);
            kind(step.kind);
            out.string(step.compartment);
            texts(step.depends_on);
            out.unsigned_integer(step.timeout_s);
            out.end_array();
        }
        out.end_array();
        out.end_array();
    } else {
        // Keys go in the reverse of the array form's order, so a matching read shows that keys are
        // taken by name.
        out.begin_object();
        out.key("steps");
        out.begin_array();
        for (const auto& step : def.steps) {
            out.begin_object();
            out.key("timeout_s");
            out.unsigned_integer(step.timeout_s);
            out.key("depends_on");
            texts(step.depends_on);
            out.key("compartment");
            out.string(step.compartment);
            out.key("kind");
            kind(step.kind);
            out.key("name");
            out.string(step.name);
            out.end_object();
        }
        out.end_array();
        out.key("trigger");
        out.begin_object();
        out.key("schedule_cron");
        out.string(def.trigger.schedule_cron);
        out.key("kind");
        variant(trigger_names[static_cast<int>(def.trigger.kind)]);
        out.key("api_name");
        out.string(def.trigger.api_name);
        out.end_object();
        out.key("description");
        out.string(def.description);
        out.key("name");
        out.string(def.name);
        out.end_object();
    }
    return std::move(out).take();
}

// Empty with `placed_all` false when some step stays unplaced.
std::vector<std::string> plain_order(const WorkflowDef& def, bool& placed_all) {
    // in_degree gains one per depends_on entry, repeats included. A dependency naming no step is
    // never placed, so the step that depends on it stays unplaced. Duplicate step names share one
    // map entry, so the order comes out shorter than the step list.
    std::map<std::string, std::size_t> in_degree;
    std::map<std::string, std::vector<std::string>> dependents;
    for (const auto& step : def.steps) {
        in_degree.emplace(step.name, 0);
        for (const auto& entry : step.depends_on) {
            dependents[entry].push_back(step.name);
            ++in_degree[step.name];
        }
    }
    std::vector<std::string> ready;
    for (const auto& [name, degree] : in_degree) {
        if (degree == 0) ready.push_back(name);
    }
    // ready is kept sorted, so its front is always the smallest name that can run.
    std::sort(ready.begin(), ready.end());
    std::vector<std::string> order;
    while (!ready.empty()) {
        // Taking the smallest ready name breaks ties alphabetically. Example: steps b, a, c with c
        // depending on a start with ready [a, b]. Taking a frees c, giving [b, c], so the order is
        // a, b, c.
        const std::string name = ready.front();
        ready.erase(ready.begin());
        order.push_back(name);
        const auto found = dependents.find(name);
        if (found == dependents.end()) continue;
        for (const auto& dependent : found->second) {
            // A step listing the same dependency twice appears twice in dependents and is
            // decremented twice, matching its two counts.
            if (--in_degree[dependent] == 0) {
                ready.push_back(dependent);
                std::sort(ready.begin(), ready.end());
            }
        }
    }
    // A cycle, a missing dependency or a duplicate name leaves the order shorter than the steps,
    // and the result is then empty.
    placed_all = order.size() == def.steps.size();
    if (!placed_all) order.clear();
    return order;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tolvane::fuzzing::as_text(data, size);
    auto def = tolvane::workflow::parse_workflow(text);
    if (!def.ok()) {
        const std::string& message = def.message();
        require(message.starts_with("Workflow parse error: "));
        require(message.find(" at line ") != std::string::npos);
        return 0;
    }
    for (const bool as_arrays : {false, true}) {
        for (const bool unit_as_object : {false, true}) {
            auto again = tolvane::workflow::parse_workflow(write_workflow(def.value(), as_arrays, unit_as_object));
            require(again.ok() && again.value() == def.value());
        }
    }
    // The messages must equal the rebuilt list exactly, order included.
    require(tolvane::workflow::validate_workflow(def.value()) == plain_validation(def.value()));
    bool placed_all = false;
    const std::vector<std::string> expected = plain_order(def.value(), placed_all);
    auto order = tolvane::workflow::execution_order(def.value());
    // If the plain ordering places every step, the real one must succeed with the same order.
    // Otherwise it must fail with circular_dependency_message.
    if (placed_all) {
        require(order.ok() && order.value() == expected);
    } else {
        require(!order.ok() && order.message() == tolvane::workflow::circular_dependency_message);
    }
    return 0;
}
