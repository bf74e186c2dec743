// Placeholder until the engine behind workflow_execution_order exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<text_list> workflow_execution_order(const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
