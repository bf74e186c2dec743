// Placeholder until the engine behind ast_locate_callsites exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> ast_locate_callsites(const std::string&, const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
