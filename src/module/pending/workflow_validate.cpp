// Placeholder until the engine behind workflow_validate exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<text_list> workflow_validate(const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
