// The Markdown report of a maintenance plan.
#pragma once

#include <string>

#include "model/plan.hpp"

namespace tolvane::reports {

// The whole report, ending with a line feed. Counts are printed as the plan stores
// them, never recomputed from the lists; texts go in unescaped. A Clean plan gives
// only the title and the status line. Cannot fail.
std::string render_markdown_report(const model::MaintenancePlan& plan);

}  // namespace tolvane::reports
