// Placeholder until the engine behind render_report_markdown exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> render_report_markdown(const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
