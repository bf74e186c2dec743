// Placeholder until the engine behind ast_polyglot_rewrite exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> ast_polyglot_rewrite(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view) { return fail("not built yet"); }

}  // namespace tolvane::bodies
