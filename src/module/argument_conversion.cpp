// The str and bool conversions of the call frame, and the note on their failures.
#include "module/argument_conversion.hpp"

#include <string>
#include <string_view>

#include "module/interned_names.hpp"
#include "module/text_encoding.hpp"
#include "module/type_errors.hpp"

namespace tolvane::frame {
namespace {

bool convert_text(PyObject* object, py_ref& owner, std::string_view& out) {
    // Tested by the type's flags so that a subclass never runs Python code here.
    if ((PyType_GetFlags(Py_TYPE(object)) & Py_TPFLAGS_UNICODE_SUBCLASS) == 0) {
        return raise_not_instance(object, "str");
    }
    return utf8_buffer_of(object, owner, out);
}

bool attribute_text_equals(PyObject* object, PyObject* attribute, const char* expected) {
    py_ref value(PyObject_GetAttr(object, attribute));
    if (!value) {
        PyErr_Clear();
        return false;
    }
    std::string text;
    if (!PyUnicode_Check(value.get()) || !utf8_of(value.get(), text)) {
        PyErr_Clear();
        return false;
    }
    return text == expected;
}

bool is_numpy_bool_type(PyObject* type, const interned_names& n) {
    return attribute_text_equals(type, n.module, "numpy") &&
           (attribute_text_equals(type, n.name, "bool_") || attribute_text_equals(type, n.name, "bool"));
}

bool convert_numpy_bool(PyObject* object, const interned_names& n, bool& out) {
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(object));
    py_ref method(PyObject_GetAttr(type, n.bool_));
    if (!method) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
        PyErr_Clear();
        py_ref shown(PyObject_Str(type));
        std::string shown_text;
        if (!shown || !utf8_of(shown.get(), shown_text)) return false;
        PyErr_Format(PyExc_TypeError, "object of type '%s' does not define a '__bool__' conversion",
                     shown_text.c_str());
        return false;
    }
    // Bind a descriptor to the object, as attribute lookup on the instance would.
    py_ref getter(PyObject_GetAttr(method.get(), n.get));
    py_ref callable;
    if (getter) {
        callable = py_ref(PyObject_CallFunctionObjArgs(getter.get(), object, type, nullptr));
        if (!callable) return false;
    } else {
        PyErr_Clear();
        callable = std::move(method);
    }
    py_ref result(PyObject_CallObject(callable.get(), nullptr));
    if (!result) return false;
    if (Py_TYPE(result.get()) != &PyBool_Type) return raise_not_instance(result.get(), "bool");
    out = result.get() == Py_True;
    return true;
}

bool convert_boolean(PyObject* object, bool& out) {
    if (Py_TYPE(object) == &PyBool_Type) {
        out = object == Py_True;
        return true;
    }
    const interned_names* n = names();
    if (n == nullptr) return false;
    if (object != Py_None && is_numpy_bool_type(reinterpret_cast<PyObject*>(Py_TYPE(object)), *n)) {
        return convert_numpy_bool(object, *n, out);
    }
    return raise_not_instance(object, "bool");
}

// Adds the note to the pending exception through its add_note method, when it has one;
// a missing method or a failing call leaves the exception as it was.
void attach_note(const char* parameter_name) {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    const interned_names* n = names();
    if (value != nullptr && n != nullptr) {
        py_ref add_note(PyObject_GetAttr(value, n->add_note));
        if (add_note) {
            std::string note = std::string("while processing '") + parameter_name + "'";
            py_ref note_text(str_of(note));
            py_ref result(note_text ? PyObject_CallFunctionObjArgs(add_note.get(), note_text.get(), nullptr) : nullptr);
        }
    }
    PyErr_Clear();
    PyErr_Restore(type, value, traceback);
}

}  // namespace

bool convert_arguments(const signature& sig, const slots& bound, arguments& out) {
    for (std::size_t i = 0; i < sig.count; ++i) {
        const parameter& p = sig.parameters[i];
        PyObject* object = bound[i];
        bool ok = true;
        if (object == nullptr) {
            out.texts[i] = default_text;  // only parameters with a default can be absent here
        } else if (p.kind == parameter_kind::text) {
            ok = convert_text(object, out.buffers[i], out.texts[i]);
        } else {
            ok = convert_boolean(object, out.flag);
        }
        if (!ok) {
            attach_note(p.name);
            return false;
        }
    }
    return true;
}

}  // namespace tolvane::frame
