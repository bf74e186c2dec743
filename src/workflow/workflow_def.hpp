// The records of a maintenance-workflow document: its trigger, its steps and their kinds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::workflow {

enum class TriggerKind : std::uint8_t { SchemaDrift, Vulnerability, Incident, FrameworkUpgrade, Scheduled, Manual };

// What a step does. Every kind but Command is a bare name; Command carries the line to run.
struct StepKind {
    enum class tag : std::uint8_t { UpstreamWatch, ImpactAnalysis, PlanGeneration, Patch, Test, Verify, Command };

    tag kind = tag::UpstreamWatch;
    std::string cmd;  // meaningful for Command only

    bool operator==(const StepKind&) const = default;
};

struct TriggerConfig {
    TriggerKind kind = TriggerKind::SchemaDrift;
    std::string api_name;
    std::string schedule_cron;

    bool operator==(const TriggerConfig&) const = default;
};

struct WorkflowStep {
    std::string name;
    StepKind kind;
    std::string compartment;
    std::vector<std::string> depends_on;
    std::uint64_t timeout_s = 0;

    bool operator==(const WorkflowStep&) const = default;
};

struct WorkflowDef {
    std::string name;
    std::string description;
    TriggerConfig trigger;
    std::vector<WorkflowStep> steps;

    bool operator==(const WorkflowDef&) const = default;
};

}  // namespace tolvane::workflow
