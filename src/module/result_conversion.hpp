// Converts a body's result into a new Python object.
#pragma once

#include <string>

#include "module/bodies.hpp"
#include "module/python.hpp"

namespace tolvane::frame {

// Each returns a new reference; when the interpreter cannot create the object, the
// failure is internal: nullptr with InternalFailure set.
PyObject* to_python(const std::string& text);
PyObject* to_python(const bodies::text_list& texts);
PyObject* to_python(const bodies::text_map& entries);
PyObject* to_python(const bodies::true_result&);

}  // namespace tolvane::frame
