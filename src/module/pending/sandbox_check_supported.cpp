// Placeholder until the engine behind sandbox_check_supported exists.
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<text_map> sandbox_check_supported() { return fail("not built yet"); }

}  // namespace tolvane::bodies
