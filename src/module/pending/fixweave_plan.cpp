// Placeholder until the engine behind fixweave_plan exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> fixweave_plan(std::string_view, std::string_view, std::string_view, std::string_view) { return fail("not built yet"); }

}  // namespace tolvane::bodies
