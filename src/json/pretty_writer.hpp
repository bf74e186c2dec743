// Writes one pretty-printed JSON document: two-space indent, ": ", no final line feed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::json {

// A streaming writer. Calls must form one well-formed value: inside an object every
// value is preceded by key(). Empty containers come out as "[]" and "{}".
class pretty_writer {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    void key(std::string_view name);

    void string(std::string_view text);
    void unsigned_integer(std::uint64_t n);
    void signed_integer(std::int64_t n);
    // Shortest digits that read back as `d` (1.0, 0.5, 1e+20); null when not finite.
    void floating(double d);
    void boolean(bool b);
    void null();

    // Room for a document of about `bytes`, so that a large one is not copied as it grows.
    void reserve(std::size_t bytes) { m_out.reserve(bytes); }

    // The document so far; complete once the top-level value is closed.
    std::string take() &&;

private:
    void before_value();
    void new_line();
    void close(char bracket);

    std::string m_out;
    // One entry per open container: whether it has an entry yet.
    std::vector<bool> m_open;
    bool m_after_key = false;
};

// Appends `text` as a JSON string: quote and backslash escaped, \b \t \n \f \r, other
// bytes below 0x20 as \u00xx; every other byte as it is.
void append_quoted(std::string& out, std::string_view text);

}  // namespace tolvane::json
