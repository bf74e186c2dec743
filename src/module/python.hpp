// Includes the Python header for the stable ABI and a small owning reference.
#pragma once

#ifndef Py_LIMITED_API
#error "the module is built for the stable ABI: define Py_LIMITED_API"
#endif
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <utility>

namespace tolvane::frame {

// Owns one strong reference; releases it when it goes.
class py_ref {
public:
    py_ref() = default;
    explicit py_ref(PyObject* owned) noexcept : m_object(owned) {}
    py_ref(const py_ref&) = delete;
    py_ref& operator=(const py_ref&) = delete;
    py_ref(py_ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    py_ref& operator=(py_ref&& other) noexcept {
        if (this != &other) {
            Py_XDECREF(m_object);
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ~py_ref() { Py_XDECREF(m_object); }

    PyObject* get() const noexcept { return m_object; }
    PyObject* release() noexcept { return std::exchange(m_object, nullptr); }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    PyObject* m_object = nullptr;
};

}  // namespace tolvane::frame
