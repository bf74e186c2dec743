// Placeholder until the engine behind dependency_graph_audit exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> dependency_graph_audit(std::string_view) { return fail("not built yet"); }

}  // namespace tolvane::bodies
