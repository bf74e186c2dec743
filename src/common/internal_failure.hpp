// Broken invariants: a diagnostic on standard error, then InternalFailure in Python.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include "common/source_location.hpp"

namespace tolvane {

// Thrown only for broken invariants; the call frame turns it into InternalFailure.
// Ordinary failures never take this path: they travel as `failure` values.
class internal_failure_error : public std::exception {
public:
    explicit internal_failure_error(std::string text) : m_text(std::move(text)) {}
    const char* what() const noexcept override { return m_text.c_str(); }
    const std::string& text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// Writes the diagnostic (thread, source location, text) to standard error at once,
// then throws internal_failure_error carrying the text.
[[noreturn]] void internal_failure(std::string_view text,
                                   tolvane::source_location where = tolvane::source_location::current());

// Writes only the diagnostic; used where the failure is raised by other means.
void report_internal_failure(std::string_view text, tolvane::source_location where);

}  // namespace tolvane

// Checks an invariant that no input can break.
#define TOLVANE_CHECK(condition, text)                       \
    do {                                                     \
        if (!(condition)) ::tolvane::internal_failure(text); \
    } while (false)
