// Placeholder until the engine behind synthesize_contracts exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> synthesize_contracts(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
