// The one frame that every call of a module function runs through.
#pragma once

#include <exception>
#include <string>

#include "common/internal_failure.hpp"
#include "common/outcome.hpp"
#include "module/argument_conversion.hpp"
#include "module/internal_failure_class.hpp"
#include "module/result_conversion.hpp"

namespace tolvane::frame {

// Sets ValueError(message) for a body's message, unchanged.
void raise_message(const std::string& message);

// Runs a body that takes no arguments: its result becomes a new object, its message a
// ValueError, a broken invariant InternalFailure.
template <class Body>
PyObject* run_body(Body&& body) {
    try {
        auto result = body();
        if (!result.ok()) {
            raise_message(result.message());
            return nullptr;
        }
        return to_python(result.value());
    } catch (const internal_failure_error& e) {
        raise_internal_failure(e.text());  // the diagnostic was written where it failed
    } catch (const std::exception& e) {
        fail_internally(std::string("unexpected exception: ") + e.what());
    } catch (...) {
        fail_internally("unexpected exception of unknown type");
    }
    return nullptr;
}

// Binds and converts the arguments by the signature, then runs the body on them.
template <class Body>
PyObject* call(const signature& sig, PyObject* args, PyObject* kwargs, Body&& body) {
    slots bound;
    if (!bind_arguments(sig, args, kwargs, bound)) return nullptr;
    arguments converted;
    if (!convert_arguments(sig, bound, converted)) return nullptr;
    return run_body([&] { return body(converted); });
}

}  // namespace tolvane::frame
