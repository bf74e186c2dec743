// Writing a plan by the plan records' field tables: every record an object with all its keys in order.
#include "model/plan.hpp"
#include "model/plan_fields.hpp"

namespace tolvane::model {

std::string write_maintenance_plan(const MaintenancePlan& plan) {
    return json::write_document(plan, &detail::maintenance_plan);
}

}  // namespace tolvane::model
