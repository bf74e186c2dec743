// Placeholder until the engine behind trust_report_render exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> trust_report_render(const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
