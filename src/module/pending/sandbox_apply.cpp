// Placeholder until the engine behind sandbox_apply exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<true_result> sandbox_apply(std::string_view, bool) { return fail("not built yet"); }

}  // namespace tolvane::bodies
