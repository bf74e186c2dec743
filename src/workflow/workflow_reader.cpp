// The workflow records described for the shared record reader.
#include "workflow/workflow_reader.hpp"

#include "json/record_reader.hpp"

namespace tolvane::workflow {

namespace detail {

namespace json = tolvane::json;

// The case names are the TriggerKind enumerators, in the same order.
constexpr json::variant_case<TriggerKind> trigger_kind_cases[] = {
    {"SchemaDrift"}, {"Vulnerability"}, {"Incident"}, {"FrameworkUpgrade"}, {"Scheduled"}, {"Manual"},
};
constexpr json::variant_desc<TriggerKind> trigger_kind{trigger_kind_cases};

// Command is the only step kind with a record of its own, and its one field is the command line.
constexpr json::field_desc command_fields[] = {json::field<&StepKind::cmd>("cmd")};
constexpr json::record_desc<StepKind> command{"struct variant StepKind::Command", command_fields};

// The order must match StepKind::tag, because the setter below casts the case index to the tag.
// For example, "Command" at index 6 becomes tag::Command, so reordering these cases changes the
// kinds that are read.
constexpr json::variant_case<StepKind> step_kind_cases[] = {
    {"UpstreamWatch"}, {"ImpactAnalysis"}, {"PlanGeneration"}, {"Patch"}, {"Test"}, {"Verify"}, {"Command", &command},
};
constexpr json::variant_desc<StepKind> step_kind{
    step_kind_cases, [](StepKind& k, std::size_t index) { k.kind = static_cast<StepKind::tag>(index); }};

// Only the trigger's kind must be present; the two text fields may be absent and fall back to
// their defaults.
constexpr json::field_desc trigger_fields[] = {
    json::field<&TriggerConfig::kind>("kind", json::required, &trigger_kind),
    json::field<&TriggerConfig::api_name>("api_name", json::defaulted),
    json::field<&TriggerConfig::schedule_cron>("schedule_cron", json::defaulted),
};
constexpr json::record_desc<TriggerConfig> trigger{"struct TriggerConfig", trigger_fields};

// timeout_s is read through the unsigned 64-bit descriptor, and the compartment and dependency
// list may be left out.
constexpr json::field_desc step_fields[] = {
    json::field<&WorkflowStep::name>("name"),
    json::field<&WorkflowStep::kind>("kind", json::required, &step_kind),
    json::field<&WorkflowStep::compartment>("compartment", json::defaulted),
    json::field<&WorkflowStep::depends_on>("depends_on", json::defaulted),
    json::field<&WorkflowStep::timeout_s>("timeout_s", json::defaulted, &json::uint64_word),
};
constexpr json::record_desc<WorkflowStep> step{"struct WorkflowStep", step_fields};

// Both the trigger and the step list are required, while the description is defaulted.
constexpr json::field_desc workflow_fields[] = {
    json::field<&WorkflowDef::name>("name"),
    json::field<&WorkflowDef::description>("description", json::defaulted),
    json::field<&WorkflowDef::trigger>("trigger", json::required, &trigger),
    json::field<&WorkflowDef::steps>("steps", json::required, &step),
};
constexpr json::record_desc<WorkflowDef> workflow{"struct WorkflowDef", workflow_fields};

}  // namespace detail

outcome<WorkflowDef> parse_workflow(std::string_view text) {
    // Reading starts from the workflow descriptor, which reaches the trigger, step and kind
    // descriptors through its fields.
    outcome<WorkflowDef> def = json::read_document<WorkflowDef>(text, &detail::workflow);
    // The reader's message is kept whole behind a fixed prefix; a successful read is returned
    // unchanged.
    if (!def.ok()) return fail("Workflow parse error: " + def.message());
    return def;
}

}  // namespace tolvane::workflow
