// Reading plans and verification-spec lists by the plan records' field tables.
#include <string>

#include "model/plan.hpp"
#include "model/plan_fields.hpp"

namespace tolvane::model {

outcome<MaintenancePlan> read_maintenance_plan(std::string_view text) {
    return json::read_document<MaintenancePlan>(text, &detail::maintenance_plan<std::string>);
}

outcome<std::vector<VerificationSpec>> read_verification_specs(std::string_view text) {
    return json::read_document<std::vector<VerificationSpec>>(text, &detail::verification_spec<std::string>);
}

}  // namespace tolvane::model
