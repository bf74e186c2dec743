// The fourteen function definitions, in registration order.
#pragma once

#include <array>

#include "module/python.hpp"

namespace tolvane::frame {

constexpr std::size_t k_function_count = 14;

// Method definitions in CPython's layout; they live for the whole process.
std::array<PyMethodDef, k_function_count>& function_definitions();

}  // namespace tolvane::frame
