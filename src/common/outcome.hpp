// A result or the message text of a failure: how failures travel back to the call frame.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tolvane {

// The message of a failed operation; the call frame raises it unchanged as ValueError.
struct failure {
    std::string text;
};

inline failure fail(std::string text) { return failure{std::move(text)}; }

template <class T>
class [[nodiscard]] outcome {
public:
    outcome(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    outcome(failure f) : m_state(std::in_place_index<1>, std::move(f)) {}

    bool ok() const noexcept { return m_state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }

    const std::string& message() const { return std::get<1>(m_state).text; }
    // Hands the failure on to a caller whose outcome has another value type.
    failure take_failure() && { return std::get<1>(std::move(m_state)); }

private:
    std::variant<T, failure> m_state;
};

}  // namespace tolvane
