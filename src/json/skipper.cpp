// Skipping a value with an explicit stack of open containers instead of recursion.
#include "json/skipper.hpp"

#include <vector>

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
            if (c == '-' || (c >= '0' && c <= '9')) return skip_number(in);
            return in.fail_peeked(error_code::expected_value);
    }
}

// A key and its colon, inside an object.
bool skip_key(input& in) {
    if (!skip_string(in)) return false;
    const int c = in.skip_white_space();
    if (c == -1) return in.fail_at_end(error_code::eof_while_parsing_object);
    if (c != ':') return in.fail_peeked(error_code::expected_colon);
    in.advance();
    return true;
}

}  // namespace

bool skip_value(input& in) {
    std::vector<bool> open;  // the kinds of the containers open inside the skipped value
    bool value_done = false;
    if (!skip_value_start(in, open, value_done)) return false;
    // `fresh`: just after an opening bracket, where the container may close at once.
    bool fresh = !value_done;
    while (!open.empty()) {
        const bool object = open.back();
        int c = in.skip_white_space();
        if (fresh) {
            fresh = false;
            if (c == (object ? '}' : ']')) {
                in.advance();
                open.pop_back();
                value_done = true;  // the closed container is a whole value of its parent
                continue;
            }
            if (object) {
                if (c == -1) return in.fail_at_end(error_code::eof_while_parsing_object);
                if (c != '"') return in.fail_peeked(error_code::key_must_be_string);
                if (!skip_key(in)) return false;
            } else if (c == -1) {
                return in.fail_at_end(error_code::eof_while_parsing_list);
            }
        } else if (value_done) {
            // After a member or element: a comma, or the end of the container.
            if (c == -1) {
                return in.fail_at_end(object ? error_code::eof_while_parsing_object : error_code::eof_while_parsing_list);
            }
            if (c == (object ? '}' : ']')) {
                in.advance();
                open.pop_back();
                value_done = true;  // the closed container is a whole value of its parent
                continue;
            }
            if (c != ',') {
                return in.fail_peeked(object ? error_code::expected_comma_or_brace : error_code::expected_comma_or_bracket);
            }
            in.advance();
            c = in.skip_white_space();
            if (c == -1) return in.fail_at_end(error_code::eof_while_parsing_value);
            if (c == (object ? '}' : ']')) return in.fail_peeked(error_code::trailing_comma);
            if (object) {
                if (c != '"') return in.fail_peeked(error_code::key_must_be_string);
                if (!skip_key(in)) return false;
            }
        }
        if (!skip_value_start(in, open, value_done)) return false;
        fresh = !value_done;
    }
    return true;
}

}  // namespace tolvane::json
