// Result conversions: str, list of str, dict of str, True.
#include "module/result_conversion.hpp"

#include "module/internal_failure_class.hpp"
#include "module/text_encoding.hpp"

namespace tolvane::frame {

// When str_of fails it returns nullptr with an error pending; fail_internally turns that into the
// internal failure, and its message carries describe_pending_error's text, so the nullptr returned
// below is already the failure result.
PyObject* to_python(const std::string& text) {
    PyObject* result = str_of(text);
    if (result == nullptr) fail_internally("could not create the result str: " + describe_pending_error());
    return result;
}

PyObject* to_python(const bodies::text_list& texts) {
    // The list is created at its final length and each slot is filled once. If any item fails, the
    // py_ref drops the list, and with it the items already stored.
    py_ref list(PyList_New(static_cast<Py_ssize_t>(texts.size())));
    if (!list) {
        fail_internally("could not create the result list: " + describe_pending_error());
        return nullptr;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PyObject* item = str_of(texts[i]);
        if (item == nullptr) {
            fail_internally("could not create a result list item: " + describe_pending_error());
            return nullptr;
        }
        PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), item);  // steals the item
    }
    return list.release();
}

PyObject* to_python(const bodies::text_map& entries) {
    py_ref dict(PyDict_New());
    if (!dict) {
        fail_internally("could not create the result dict: " + describe_pending_error());
        return nullptr;
    }
    for (const auto& [key, value] : entries) {
        py_ref k(str_of(key));
        // The value is only attempted when the key exists, so the single check of v covers both
        // failures. PyDict_SetItem does not take over k and v, so their py_refs release them each
        // round.
        py_ref v(k ? str_of(value) : nullptr);
        if (!v || PyDict_SetItem(dict.get(), k.get(), v.get()) != 0) {
            fail_internally("could not create a result dict entry: " + describe_pending_error());
            return nullptr;
        }
    }
    return dict.release();
}

PyObject* to_python(const bodies::true_result&) {
    // Py_True is a shared object; the increment makes the returned pointer the new reference the
    // header promises.
    Py_INCREF(Py_True);
    return Py_True;
}

}  // namespace tolvane::frame
