// Placeholder until the engine behind synthesize_contracts exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> synthesize_contracts(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view) { return fail("not built yet"); }

}  // namespace tolvane::bodies
