// The module's entry point, its definition and the execution step that registers the functions.
#include <string>

#include "module/entry_points.hpp"
#include "module/internal_failure_class.hpp"
#include "module/interned_names.hpp"
#include "module/type_errors.hpp"

namespace tolvane::frame {
namespace {

// The module's __all__ list, created empty when missing; a new reference, or nullptr
// with the error set.
PyObject* all_list(PyObject* module, const interned_names& n) {
    // On success this is a new reference, which the caller owns.
    PyObject* all = PyObject_GetAttr(module, n.all);
    if (all == nullptr) {
        // A new list is created only when __all__ is missing; any other lookup error is passed up.
        if (!PyErr_GivenExceptionMatches(PyErr_Occurred(), PyExc_AttributeError)) return nullptr;
        PyErr_Clear();
        all = PyList_New(0);
        if (all == nullptr) return nullptr;
        // If storing the new list fails, the list is released here, because the caller receives
        // nullptr and never owns it.
        if (PyObject_SetAttr(module, n.all, all) != 0) {
            Py_DECREF(all);
            return nullptr;
        }
        return all;
    }
    // The check tests type flags, so list subclasses pass and no Python code runs.
    if ((PyType_GetFlags(Py_TYPE(all)) & Py_TPFLAGS_LIST_SUBCLASS) == 0) {
        raise_not_instance(all, "list");
        Py_DECREF(all);
        return nullptr;
    }
    return all;
}

int register_function(PyObject* module, PyMethodDef& definition, const interned_names& n) {
    // The module's name becomes the __module__ of each function.
    py_ref module_name(PyModule_GetNameObject(module));
    if (!module_name) return -1;
    py_ref function(PyCFunction_NewEx(&definition, module, module_name.get()));
    if (!function) return -1;
    // The name is read back from the function object, so __all__ and the module attribute use the
    // same str.
    py_ref name(PyObject_GetAttr(function.get(), n.name));
    if (!name) return -1;
    if (!PyUnicode_Check(name.get())) {
        raise_not_instance(name.get(), "str");
        return -1;
    }
    py_ref all(all_list(module, n));
    if (!all) return -1;
    // The append changes the list that __all__ already refers to, so __all__ does not need to be
    // set again.
    if (PyList_Append(all.get(), name.get()) != 0) {
        fail_internally("could not append __name__ to __all__: " + describe_pending_error());
        return -1;
    }
    // Returns the result of setting the attribute: 0 on success, -1 with the error set.
    return PyObject_SetAttr(module, name.get(), function.get());
}

int module_exec(PyObject* module) {
    if (!PyType_IsSubtype(Py_TYPE(module), &PyModule_Type)) {
        raise_not_instance(module, "module");
        return -1;
    }
    const interned_names* n = names();
    if (n == nullptr) return -1;
    // Registration stops at the first failure, and the functions registered before it stay on the
    // module.
    for (PyMethodDef& definition : function_definitions()) {
        if (register_function(module, definition, *n) != 0) return -1;
    }
    return 0;
}

// Uses multi-phase initialisation: the interpreter creates the module object, then calls
// module_exec on it.
PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

// An m_size of 0 means there is no per-module state. There is no method table here, because the
// functions are added during the exec step.
PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT, "_core", "", 0, nullptr, module_slots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace tolvane::frame

// Exported with default visibility, so the interpreter can find PyInit__core by name when it loads
// _core.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit__core() {
    return PyModuleDef_Init(&tolvane::frame::module_definition);
}
