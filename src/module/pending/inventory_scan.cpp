// Placeholder until the engine behind inventory_scan exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> inventory_scan(const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
