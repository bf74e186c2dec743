// Skips one JSON value whatever its depth, checking its form, in constant stack.
#pragma once

#include "json/input.hpp"

namespace tolvane::json {

// Skips the value that starts after any white space at the reading position: the
// values of keys that a record does not know. Nesting is not limited here, and the
// nesting is tracked on the heap, so no input can exhaust the stack. Numbers are
// checked for their form only.
bool skip_value(input& in);

}  // namespace tolvane::json
