// Converts between Python str and UTF-8 text.
#include "module/text_encoding.hpp"

namespace tolvane::frame {

bool utf8_of(PyObject* str, std::string& out) {
    // The stable ABI of 3.9 has no borrowed UTF-8 view, so the text goes through a
    // bytes object; the copy into `out` is the buffer that the call owns.
    py_ref bytes(PyUnicode_AsUTF8String(str));
    if (!bytes) return false;
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(bytes.get(), &data, &size) != 0) return false;
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

PyObject* str_of(const std::string& text) {
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

}  // namespace tolvane::frame
