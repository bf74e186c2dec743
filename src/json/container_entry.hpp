// Between the entries of an array or object: the comma, the close, the trailing comma and the colon after a key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "json/input.hpp"

namespace tolvane::json {

// At most this many arrays and objects may be open at once in a document that is read
// (the values a record skips are not limited).
inline constexpr std::size_t max_depth = 127;

enum class next_entry : std::uint8_t { entry, end, failed };

// Looks for the next entry of the open container: `first` just after its opening
// bracket, where it may close at once; otherwise after an entry, where a comma must
// come before the next one. `end`: the closing bracket is at the reading position, not
// consumed. `entry`: the reading position is at the entry's first byte (for an object,
// its key's quote). `failed`: the failure is recorded.
inline next_entry find_next_entry(input& in, bool object, bool first) {
    const int close = object ? '}' : ']';
    int c = in.skip_white_space();
    if (c == -1) {
        in.fail_at_end(object ? error_code::eof_while_parsing_object : error_code::eof_while_parsing_list);
        return next_entry::failed;
    }
    if (c == close) return next_entry::end;
    if (!first) {
        if (c != ',') {
            in.fail_peeked(object ? error_code::expected_comma_or_brace : error_code::expected_comma_or_bracket);
            return next_entry::failed;
        }
        in.advance();
        c = in.skip_white_space();
        if (c == -1) {
            in.fail_at_end(error_code::eof_while_parsing_value);
            return next_entry::failed;
        }
        if (c == close) {
            in.fail_peeked(error_code::trailing_comma);
            return next_entry::failed;
        }
    }
    if (object && c != '"') {
        in.fail_peeked(error_code::key_must_be_string);
        return next_entry::failed;
    }
    return next_entry::entry;
}

// After a key: its colon, consumed.
inline bool read_colon(input& in) {
    const int c = in.skip_white_space();
    if (c == -1) return in.fail_at_end(error_code::eof_while_parsing_object);
    if (c != ':') return in.fail_peeked(error_code::expected_colon);
    in.advance();
    return true;
}

}  // namespace tolvane::json
