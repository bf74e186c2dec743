// The trust report of a maintenance plan: confirmed, provably unaffected, unresolved.
#pragma once

#include <string>

#include "model/plan.hpp"

namespace tolvane::reports {

// The whole report, ending with the closing banner's line feed. Section totals are
// sums of the stored counts; the listed lines and the reason tally follow the lists.
// The status does not change the layout. Cannot fail.
std::string render_trust_report(const model::MaintenancePlan& plan);

}  // namespace tolvane::reports
