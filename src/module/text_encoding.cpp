// Converts between Python str and UTF-8 text.
#include "module/text_encoding.hpp"

namespace tolvane::frame {

bool utf8_buffer_of(PyObject* str, py_ref& owner, std::string_view& out) {
    // The stable ABI of 3.9 has no borrowed UTF-8 view of a str, so the text is encoded
    // into a bytes object, which then is the buffer that the call owns: no second copy.
    py_ref bytes(PyUnicode_AsUTF8String(str));
    if (!bytes) return false;
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(bytes.get(), &data, &size) != 0) return false;
    out = std::string_view(data, static_cast<std::size_t>(size));
    owner = std::move(bytes);
    return true;
}

bool utf8_of(PyObject* str, std::string& out) {
    py_ref owner;
    std::string_view text;
    if (!utf8_buffer_of(str, owner, text)) return false;
    out.assign(text);
    return true;
}

PyObject* str_of(const std::string& text) {
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

}  // namespace tolvane::frame
