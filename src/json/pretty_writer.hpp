// Writes one pretty-printed JSON document: two-space indent, ": ", no final line feed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
    void boolean(bool b);
    void null();

    // The document so far; complete once the top-level value is closed.
    std::string take() &&;
};

}  // namespace tolvane::json
