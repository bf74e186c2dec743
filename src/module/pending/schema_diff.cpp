// Placeholder until the engine behind schema_diff exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> schema_diff(const std::string&, const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
