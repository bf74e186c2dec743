// The InternalFailure exception class and the raising of internal failures.
#pragma once

#include <string_view>
#include "common/source_location.hpp"

#include "module/python.hpp"

namespace tolvane::frame {

// The class, created once per process on first use; nullptr with the error set on failure.
PyObject* internal_failure_class();

// Raises InternalFailure(text); the diagnostic has already been written.
void raise_internal_failure(std::string_view text);

// A failure inside the frame itself: writes the diagnostic, drops any pending Python
// error and raises InternalFailure(text).
void fail_internally(std::string_view text, tolvane::source_location where = tolvane::source_location::current());

// A text describing the pending Python error ("TypeError: ..."), which it clears.
std::string describe_pending_error();

}  // namespace tolvane::frame
