// The text being read, the byte offset of the reader, and the first failure met.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/outcome.hpp"
#include "json/error.hpp"

namespace tolvane::json {

// Only a byte offset is kept while reading; line and column are worked out once, when
// the failure is turned into its message.
class input {
public:
    explicit input(std::string_view text) noexcept : m_text(text) {}

    std::string_view text() const noexcept { return m_text; }
    std::size_t pos() const noexcept { return m_pos; }
    bool at_end() const noexcept { return m_pos >= m_text.size(); }
    // The byte at the reading position; only when !at_end().
    unsigned char peek() const noexcept { return static_cast<unsigned char>(m_text[m_pos]); }
    void advance(std::size_t n = 1) noexcept { m_pos += n; }
    void seek(std::size_t pos) noexcept { m_pos = pos; }

    // Skips the four white-space bytes; the next byte, or -1 at the end of the text.
    int skip_white_space() noexcept {
        while (m_pos < m_text.size()) {
            unsigned char c = peek();
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return c;
            ++m_pos;
        }
        return -1;
    }

    // Each records the first failure and returns false. The point of a failure:
    // fail_here just after the last byte accepted (the reading position), fail_peeked
    // just after the byte at the reading position, fail_at_end at the end of the text.
    bool fail_here(error_code code) { return fail_at(error_text(code), m_pos); }
    bool fail_here(std::string message) { return fail_at(std::move(message), m_pos); }
    bool fail_peeked(error_code code) { return fail_at(error_text(code), m_pos + 1); }
    bool fail_at_end(error_code code) { return fail_at(error_text(code), m_text.size()); }
    [[gnu::cold]] bool fail_at(std::string_view message, std::size_t point);
    [[gnu::cold]] bool fail_at(std::string message, std::size_t point);

    bool failed() const noexcept { return m_failed; }
    // The first failure's message followed by " at line {} column {}".
    failure take_failure() &&;

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_failed = false;
    std::size_t m_point = 0;
    std::string m_message;
};

}  // namespace tolvane::json
