// Placeholder until the engine behind fixweave_plan exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> fixweave_plan(const std::string&, const std::string&, const std::string&, const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
