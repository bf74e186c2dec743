// Binding of positional and keyword arguments, with the frame's TypeError texts.
#include "module/argument_binding.hpp"

#include <cstring>
#include <string>

#include "module/text_encoding.hpp"

namespace tolvane::frame {
namespace {

// Sets TypeError and returns false, so each caller can return this call directly as the failed
// result of bind_arguments.
bool raise_type_error(const std::string& message) {
    PyErr_SetString(PyExc_TypeError, message.c_str());
    return false;
}

// The function's name as messages show it: "schema_diff()".
std::string shown_name(const signature& sig) { return std::string(sig.name) + "()"; }

// Picks the verb that follows the count: 1 gives "1 was given", while 0 or 3 give "were given".
const char* was_or_were(Py_ssize_t given) { return given == 1 ? "was" : "were"; }

bool raise_surplus(const signature& sig, Py_ssize_t given) {
    std::string message = shown_name(sig) + " takes ";
    // The message depends on whether some parameters are optional. If all are required, one count
    // is stated. With required 1 and count 2, three positionals give "takes from 1 to 2 positional
    // arguments but 3 were given".
    if (sig.required == sig.count) {
        message += std::to_string(sig.count);
    } else {
        message += "from " + std::to_string(sig.required) + " to " + std::to_string(sig.count);
    }
    message += " positional arguments but " + std::to_string(given) + " " + was_or_were(given) + " given";
    return raise_type_error(message);
}

bool raise_missing(const signature& sig, const slots& filled) {
    // Collects the names of the unfilled required parameters in declaration order, so the message
    // lists them in the order the signature declares them.
    std::array<const char*, max_parameters> missing{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < sig.required; ++i) {
        if (filled[i] == nullptr) missing[n++] = sig.parameters[i].name;
    }
    std::string message = shown_name(sig) + " missing " + std::to_string(n) + " required positional " +
                          (n == 1 ? "argument" : "arguments") + ": ";
    // Joins the names. Two give "'a' and 'b'". Three give "'a', 'b', and 'c'", because the comma
    // before "and" appears only when n > 2.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            if (n > 2) message += ",";
            message += (i + 1 == n) ? " and " : " ";
        }
        message += "'" + std::string(missing[i]) + "'";
    }
    return raise_type_error(message);
}

}  // namespace

bool bind_arguments(const signature& sig, PyObject* args, PyObject* kwargs, slots& out) {
    // Clears every slot, so nullptr means "not given" for the duplicate and missing checks below.
    out.fill(nullptr);
    // Returns -1 with the error set when args is not a tuple; that error is passed up unchanged.
    Py_ssize_t given = PyTuple_Size(args);
    if (given < 0) return false;
    // Surplus positionals are reported before any keyword is examined.
    if (static_cast<std::size_t>(given) > sig.count) return raise_surplus(sig, given);
    // Stores borrowed references; they stay valid while the caller holds args.
    for (Py_ssize_t i = 0; i < given; ++i) out[static_cast<std::size_t>(i)] = PyTuple_GetItem(args, i);

    if (kwargs != nullptr) {
        Py_ssize_t position = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        // Walks the keywords in dictionary order, so with several unknown keywords the first one
        // met is the one reported.
        while (PyDict_Next(kwargs, &position, &key, &value)) {
            std::string key_text;
            // A key that cannot be turned into UTF-8 text ends the binding with the error left by
            // utf8_of.
            if (!utf8_of(key, key_text)) return false;
            // sig.count serves as the "no parameter has this name" marker.
            std::size_t slot = sig.count;
            for (std::size_t i = 0; i < sig.count; ++i) {
                if (key_text == sig.parameters[i].name) {
                    slot = i;
                    break;
                }
            }
            if (slot == sig.count) {
                py_ref shown(PyObject_Str(key));
                std::string shown_text;
                if (!shown || !utf8_of(shown.get(), shown_text)) return false;
                return raise_type_error(shown_name(sig) + " got an unexpected keyword argument '" + shown_text + "'");
            }
            // Dictionary keys are unique, so a slot that is already filled here was filled
            // positionally; schema_diff("a", old_json="b") ends up here.
            if (out[slot] != nullptr) {
                return raise_type_error(shown_name(sig) + " got multiple values for argument '" +
                                        sig.parameters[slot].name + "'");
            }
            out[slot] = value;
        }
    }

    // Checks only the slots below sig.required. Slots after that may stay nullptr, and conversion
    // gives them their default.
    for (std::size_t i = 0; i < sig.required; ++i) {
        if (out[i] == nullptr) return raise_missing(sig, out);
    }
    return true;
}

}  // namespace tolvane::frame
