// Binds a call's positional and keyword arguments to parameter slots.
#pragma once

#include <array>

#include "module/python.hpp"
#include "module/signature.hpp"

namespace tolvane::frame {

using slots = std::array<PyObject*, max_parameters>;  // borrowed; nullptr when not given

// Fills the slots, or sets TypeError (or the interpreter's UnicodeEncodeError for a
// keyword name) and returns false. Surplus positionals are reported before keyword
// problems, and those before missing parameters.
bool bind_arguments(const signature& sig, PyObject* args, PyObject* kwargs, slots& out);

}  // namespace tolvane::frame
