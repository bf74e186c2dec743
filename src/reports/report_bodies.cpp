// The module functions render_report_markdown and trust_report_render: read the plan,
// render it; a reading failure is passed on unchanged.
#include "module/bodies.hpp"
#include "model/plan.hpp"
#include "reports/markdown_report.hpp"
#include "reports/trust_report.hpp"

namespace tolvane::bodies {

outcome<std::string> render_report_markdown(std::string_view plan_json) {
    outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(plan_json);
    if (!plan.ok()) return std::move(plan).take_failure();
    return reports::render_markdown_report(plan.value());
}

outcome<std::string> trust_report_render(std::string_view plan_json) {
    outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(plan_json);
    if (!plan.ok()) return std::move(plan).take_failure();
    return reports::render_trust_report(plan.value());
}

}  // namespace tolvane::bodies
