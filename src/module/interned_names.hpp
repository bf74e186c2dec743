// Attribute names that the frame looks up, interned once per process on first use.
#pragma once

#include "module/python.hpp"

namespace tolvane::frame {

struct interned_names {
    PyObject* add_note;
    PyObject* name;      // "__name__"
    PyObject* qualname;  // "__qualname__"
    PyObject* module;    // "__module__"
    PyObject* bool_;     // "__bool__"
    PyObject* all;       // "__all__"
    PyObject* get;       // "__get__"
};

// The names, or nullptr with the Python error set when they cannot be created.
const interned_names* names();

}  // namespace tolvane::frame
