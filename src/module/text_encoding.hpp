// Strict UTF-8 copies of Python str objects.
#pragma once

#include <string>
#include <string_view>

#include "module/python.hpp"

namespace tolvane::frame {

// Copies the str's characters as strict UTF-8 into out. On failure (a lone surrogate)
// returns false with the interpreter's UnicodeEncodeError set.
bool utf8_of(PyObject* str, std::string& out);

// Encodes the str as strict UTF-8 into a new buffer held by `owner` and views it in
// `out`. On failure (a lone surrogate) returns false with UnicodeEncodeError set.
bool utf8_buffer_of(PyObject* str, py_ref& owner, std::string_view& out);

// A new str from UTF-8 text, or nullptr with the error set.
PyObject* str_of(const std::string& text);

}  // namespace tolvane::frame
