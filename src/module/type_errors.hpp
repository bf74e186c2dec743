// The frame's TypeError texts that name a type: "'{}' object is not an instance of '{}'".
#pragma once

#include <string>

#include "module/python.hpp"

namespace tolvane::frame {

// The type's __qualname__ as UTF-8, or "<failed to extract type name>".
std::string type_qualname(PyTypeObject* type);

// Sets TypeError "'{}' object is not an instance of '{}'" for the object (or
// "'None' is not an instance of '{}'" when it is None). Returns false.
bool raise_not_instance(PyObject* object, const char* expected);

}  // namespace tolvane::frame
