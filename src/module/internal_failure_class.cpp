// Creates InternalFailure and raises it for broken invariants.
#include "module/internal_failure_class.hpp"

#include <string>

#include "common/internal_failure.hpp"

namespace tolvane::frame {
namespace {

// Stands in for an empty text, so InternalFailure never carries an empty message.
constexpr const char* fallback_text = "internal failure without description";

// The class derives from PyExc_BaseException below, so an `except Exception` clause does not catch
// it.
constexpr const char* class_doc =
    "Raised when the native code of tolvane._core fails internally.\n\n"
    "Like SystemExit it derives from BaseException rather than Exception, so that it\n"
    "normally propagates through the whole stack and ends the interpreter.";

}  // namespace

PyObject* internal_failure_class() {
    // Cached after the first success. A failed creation leaves it nullptr, so the next call tries
    // to create the class again.
    static PyObject* cls = nullptr;
    if (cls == nullptr) {
        // Not added to the module: it is reachable only through a raised instance.
        cls = PyErr_NewExceptionWithDoc("tolvane._core.InternalFailure", class_doc, PyExc_BaseException, nullptr);
    }
    return cls;
}

void raise_internal_failure(std::string_view text) {
    if (text.empty()) text = fallback_text;
    PyObject* cls = internal_failure_class();
    if (cls == nullptr) return;  // the creation error stays set
    // Decoding with "replace" turns invalid UTF-8 bytes into U+FFFD, so a diagnostic containing
    // such bytes is still raised rather than failing to decode.
    py_ref message(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
    if (!message) return;
    PyErr_SetObject(cls, message.get());
}

std::string describe_pending_error() {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    // Fetching takes over the pending error and clears it; the py_ref objects release the three
    // references on return.
    PyErr_Fetch(&type, &value, &traceback);
    py_ref owned_type(type), owned_value(value), owned_traceback(traceback);
    std::string text = "unknown error";
    // Each failing step clears its own error and returns false, so describing an error never
    // leaves a new one pending.
    auto append_str = [](PyObject* object, std::string& out) {
        py_ref s(PyObject_Str(object));
        if (!s) {
            PyErr_Clear();
            return false;
        }
        py_ref bytes(PyUnicode_AsEncodedString(s.get(), "utf-8", "replace"));
        if (!bytes) {
            PyErr_Clear();
            return false;
        }
        char* data = nullptr;
        Py_ssize_t size = 0;
        if (PyBytes_AsStringAndSize(bytes.get(), &data, &size) != 0) {
            PyErr_Clear();
            return false;
        }
        out.append(data, static_cast<std::size_t>(size));
        return true;
    };
    // With nothing pending the text stays "unknown error". A pending ValueError("bad") gives
    // "ValueError: bad", and one with an empty message gives just "ValueError".
    if (type != nullptr) {
        text.clear();
        py_ref name(PyObject_GetAttrString(type, "__name__"));
        if (!name || !append_str(name.get(), text)) {
            PyErr_Clear();
            text = "exception";
        }
        if (value != nullptr) {
            std::string detail;
            if (append_str(value, detail) && !detail.empty()) text += ": " + detail;
        }
    }
    return text;
}

void fail_internally(std::string_view text, tolvane::source_location where) {
    // Drops any pending error before the diagnostic is written, so the only error left afterwards
    // is InternalFailure.
    PyErr_Clear();
    report_internal_failure(text, where);
    raise_internal_failure(text);
}

}  // namespace tolvane::frame
