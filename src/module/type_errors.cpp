// Builds the TypeError texts that name an object's type.
#include "module/type_errors.hpp"

#include "module/interned_names.hpp"
#include "module/text_encoding.hpp"

namespace tolvane::frame {

std::string type_qualname(PyTypeObject* type) {
    const interned_names* n = names();
    // names() can give nullptr; then no lookup is tried and the fallback text is returned.
    if (n != nullptr) {
        py_ref qualname(PyObject_GetAttr(reinterpret_cast<PyObject*>(type), n->qualname));
        std::string text;
        // A missing attribute, a non-str __qualname__ and a lone surrogate all fall through to
        // PyErr_Clear. The caller can then set its TypeError with nothing pending.
        if (qualname && PyUnicode_Check(qualname.get()) && utf8_of(qualname.get(), text)) return text;
    }
    PyErr_Clear();
    return "<failed to extract type name>";
}

bool raise_not_instance(PyObject* object, const char* expected) {
    std::string message;
    // None gets a wording without "object".
    if (object == Py_None) {
        message = "'None' is not an instance of '" + std::string(expected) + "'";
    } else {
        message = "'" + type_qualname(Py_TYPE(object)) + "' object is not an instance of '" + expected + "'";
    }
    PyErr_SetString(PyExc_TypeError, message.c_str());
    return false;
}

}  // namespace tolvane::frame
