// Raising a body's message as ValueError.
#include "module/call_frame.hpp"

#include "module/text_encoding.hpp"

namespace tolvane::frame {

void raise_message(const std::string& message) {
    py_ref text(str_of(message));
    if (!text) {
        fail_internally("a failure message is not valid UTF-8: " + describe_pending_error());
        return;
    }
    PyErr_SetObject(PyExc_ValueError, text.get());
}

}  // namespace tolvane::frame
