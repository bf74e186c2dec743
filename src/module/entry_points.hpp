// The fourteen function definitions, in registration order.
#pragma once

#include <span>

#include "module/python.hpp"

namespace tolvane::frame {

// Method definitions in CPython's layout; they live for the whole process.
std::span<PyMethodDef> function_definitions();

}  // namespace tolvane::frame
