// The module function trust_report_render: read the plan, render it as the trust report;
// a reading failure is passed on unchanged.
#include "model/plan.hpp"
#include "module/bodies.hpp"
#include "reports/trust_report.hpp"

namespace tolvane::bodies {

outcome<std::string> trust_report_render(std::string_view plan_json) {
    outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(plan_json);
    if (!plan.ok()) return std::move(plan).take_failure();
    return reports::render_trust_report(plan.value());
}

}  // namespace tolvane::bodies
