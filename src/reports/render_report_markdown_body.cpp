// The module function render_report_markdown: read the plan, render it as Markdown; a
// reading failure is passed on unchanged.
#include "model/plan.hpp"
#include "module/bodies.hpp"
#include "reports/markdown_report.hpp"

namespace tolvane::bodies {

outcome<std::string> render_report_markdown(std::string_view plan_json) {
    outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(plan_json);
    if (!plan.ok()) return std::move(plan).take_failure();
    return reports::render_markdown_report(plan.value());
}

}  // namespace tolvane::bodies
