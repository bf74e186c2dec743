// Converts bound Python arguments into the native values that a body takes.
#pragma once

#include "module/argument_binding.hpp"

namespace tolvane::frame {

// Converts the slots in declaration order; an absent parameter with a default takes ".".
// The first failure returns false with the error set and the note
// "while processing '{}'" attached where the interpreter supports notes.
bool convert_arguments(const signature& sig, const slots& bound, arguments& out);

}  // namespace tolvane::frame
