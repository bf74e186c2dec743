// Placeholder until the engine behind ast_polyglot_rewrite exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> ast_polyglot_rewrite(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { return fail("not built yet"); }

}  // namespace tolvane::bodies
