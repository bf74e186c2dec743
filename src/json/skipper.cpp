// Skipping a value with an explicit stack of open containers instead of recursion.
#include "json/skipper.hpp"

#include <vector>

#include "common/enum_text.hpp"
#include "json/container_entry.hpp"
#include "json/scanner.hpp"

namespace tolvane::json {

namespace {

// A scalar, or the opening of a container (pushed onto `open`: true for an object).
// `value_done` tells whether a whole value was read.
bool skip_value_start(input& in, std::vector<bool>& open, bool& value_done) {
    const int c = in.skip_white_space();
    value_done = true;
    switch (c) {
        case -1: return in.fail_at_end(error_code::eof_while_parsing_value);
        case '"': return skip_string(in);
        case 't': return scan_keyword(in, "true");
        case 'f': return scan_keyword(in, "false");
        case 'n': return scan_keyword(in, "null");
        case '[':
        case '{':
            in.advance();
            open.push_back(c == '{');
            value_done = false;
            return true;
        default:
            if (starts_number(c)) return skip_number(in);
            return in.fail_peeked(error_code::expected_value);
    }
}

// A key and its colon, inside an object.
bool skip_key(input& in) {
    if (!skip_string(in)) return false;
    return read_colon(in);
}

}  // namespace

bool skip_value(input& in) {
    std::vector<bool> open;  // the kinds of the containers open inside the skipped value
    bool value_done = false;
    if (!skip_value_start(in, open, value_done)) return false;
    // `first`: just after an opening bracket, where the container may close at once.
    bool first = !value_done;
    while (!open.empty()) {
        const bool object = open.back();
        switch (find_next_entry(in, object, first)) {
            case next_entry::failed: return false;
            case next_entry::end:
                in.advance();
                open.pop_back();
                first = false;  // the closed container is a whole value of its parent
                continue;
            case next_entry::entry:
                if (object && !skip_key(in)) return false;
                if (!skip_value_start(in, open, value_done)) return false;
                first = !value_done;
                continue;
        }
        enum_out_of_range();
    }
    return true;
}

}  // namespace tolvane::json
