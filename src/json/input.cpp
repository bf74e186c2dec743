// The reader's first failure: kept with its byte offset, turned into a message with its position.
#include "json/input.hpp"

namespace tolvane::json {

bool input::fail_at(std::string_view message, std::size_t point) { return fail_at(std::string(message), point); }

bool input::fail_at(std::string message, std::size_t point) {
    // Only the first failure counts: reading stops there, but keep it safe if a caller
    // records another on the way out.
    if (m_failed) return false;
    m_failed = true;
    m_message = std::move(message);
    m_point = point < m_text.size() ? point : m_text.size();
    return false;
}

failure input::take_failure() && {
    std::string text = std::move(m_message);
    text += position_suffix(m_text, m_point);
    return fail(std::move(text));
}

}  // namespace tolvane::json
