// The record reader's primitives: scalars, lists, records in both forms, variants.
#include "json/record_reader.hpp"

#include "common/enum_text.hpp"
#include "common/internal_failure.hpp"
#include "json/container_entry.hpp"
#include "json/scanner.hpp"
#include "json/skipper.hpp"

namespace tolvane::json {

// The caller has already peeked "[" or "{" at the reading position. The depth counts every array
// and object open across nested reads. At max_depth the failure points just after that bracket.
bool record_reader::open_container() {
    if (m_depth >= max_depth) return m_in.fail_peeked(error_code::recursion_limit_exceeded);
    ++m_depth;
    m_in.advance();
    return true;
}

void record_reader::close_container() {
    // Expects the reading position at the closing bracket, as find_next_entry and end_variant
    // leave it.
    m_in.advance();
    --m_depth;
}

// A value of the wrong kind: read it whole when it is a scalar (its own syntax errors
// come first), then name it. An array or object is named where it begins.
bool record_reader::fail_type(std::string_view expected) {
    const int c = m_in.skip_white_space();
    switch (c) {
        case -1: return m_in.fail_at_end(error_code::eof_while_parsing_value);
        case '[': return m_in.fail_here(invalid_type(described_sequence, expected));
        case '{': return m_in.fail_here(invalid_type(described_map, expected));
        case '"': {
            // scratch holds the content only when the string has escapes. The message is raised
            // after the whole scalar, so a malformed scalar reports its own syntax error first.
            std::string scratch;
            std::string_view content;
            if (!scan_string(m_in, scratch, content)) return false;
            return m_in.fail_here(invalid_type(describe_string(content), expected));
        }
        case 't':
            if (!scan_keyword(m_in, "true")) return false;
            return m_in.fail_here(invalid_type(describe_boolean(true), expected));
        case 'f':
            if (!scan_keyword(m_in, "false")) return false;
            return m_in.fail_here(invalid_type(describe_boolean(false), expected));
        case 'n':
            if (!scan_keyword(m_in, "null")) return false;
            return m_in.fail_here(invalid_type(described_null, expected));
        default:
            if (starts_number(c)) {
                number n;
                if (!scan_number(m_in, n)) return false;
                return m_in.fail_here(invalid_type(describe_number(n), expected));
            }
            return m_in.fail_peeked(error_code::expected_value);
    }
}

bool record_reader::read_text(std::string& out) {
    if (m_in.skip_white_space() != '"') return fail_type("a string");
    std::string_view content;
    if (!scan_string(m_in, out, content)) return false;
    // Without escapes the content is a view of the text; with them it is `out` already.
    if (content.data() != out.data()) out.assign(content);
    return true;
}

// A negative integer is refused as an invalid value and a number with a fraction or exponent as an
// invalid type. So -3 against size_t names the signed value, while 2.5 names a double.
bool record_reader::read_count(std::uint64_t& out, std::string_view word) {
    if (!starts_number(m_in.skip_white_space())) return fail_type(word);
    number n;
    if (!scan_number(m_in, n)) return false;
    switch (n.type) {
        case number::kind::unsigned_integer: out = n.u; return true;
        case number::kind::signed_integer: return m_in.fail_here(invalid_value(describe_signed(n.i), word));
        case number::kind::floating: return m_in.fail_here(invalid_type(describe_double(n.d), word));
    }
    // Reached only for a kind outside the three enumerators.
    enum_out_of_range();
}

bool record_reader::read_null_if_present(bool& found) {
    // Only the first byte decides. "nul" or "nx" fail inside scan_keyword rather than as a
    // mismatch. Any other byte leaves found false, and only white space has been consumed.
    found = m_in.skip_white_space() == 'n';
    return !found || scan_keyword(m_in, "null");
}

bool record_reader::begin_list() {
    if (m_in.skip_white_space() != '[') return fail_type("a sequence");
    return open_container();
}

bool record_reader::next_element(bool first, bool& more) {
    // false: list elements carry no key. When no entry follows, the "]" is consumed and the depth
    // lowered, so the caller's loop ends with the list closed.
    const next_entry next = find_next_entry(m_in, false, first);
    if (next == next_entry::failed) return false;
    more = next == next_entry::entry;
    if (!more) close_container();
    return true;
}

bool record_reader::read_record(void* target, std::string_view expecting, std::span<const field_desc> fields) {
    // seen in read_record_object holds one bit per field index in a uint64, hence the limit of 64.
    TOLVANE_CHECK(fields.size() <= 64, "a record has more fields than the reader tracks");
    const int c = m_in.skip_white_space();
    if (c == '{') return read_record_object(target, fields);
    if (c == '[') return read_record_array(target, expecting, fields);
    return fail_type(expecting);
}

bool record_reader::read_record_object(void* target, std::span<const field_desc> fields) {
    if (!open_container()) return false;
    std::uint64_t seen = 0;
    for (bool first = true;; first = false) {
        const next_entry next = find_next_entry(m_in, true, first);
        if (next == next_entry::failed) return false;
        if (next == next_entry::end) break;
        std::string_view key;
        // m_key keeps an escaped key's decoded content alive while it is compared against the
        // field keys.
        if (!scan_string(m_in, m_key, key)) return false;
        std::size_t index = 0;
        while (index < fields.size() && fields[index].key != key) ++index;
        if (index < fields.size()) {
            const std::uint64_t bit = std::uint64_t{1} << index;
            // A repeated known key fails right after the repeated key, before its colon. With
            // {"size":1,"size":2}, the failure is at the second "size".
            if ((seen & bit) != 0) return m_in.fail_here(duplicate_field(key));
            seen |= bit;
        }
        if (!read_colon(m_in)) return false;
        if (index < fields.size()) {
            const field_desc& f = fields[index];
            TOLVANE_CHECK(f.read != nullptr, "reading a record with a field that is written only");
            if (!f.read(*this, target, f.inner)) return false;
        } else if (!skip_value(m_in)) {
            return false;
        }
    }
    close_container();
    // Missing fields are found only after the "}" is consumed, so the failure points there and
    // names the first missing required field in declaration order. Left-out defaulted and nullable
    // fields keep the record's starting value.
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if ((seen & (std::uint64_t{1} << index)) == 0 && fields[index].when_absent == presence::required) {
            return m_in.fail_here(missing_field(fields[index].key));
        }
    }
    return true;
}

bool record_reader::read_record_array(void* target, std::string_view expecting, std::span<const field_desc> fields) {
    if (!open_container()) return false;
    // Runs one step past the last field so that the closing bracket is looked for there. An
    // element in that extra position is reported as trailing characters.
    for (std::size_t index = 0; index <= fields.size(); ++index) {
        const next_entry next = find_next_entry(m_in, false, index == 0);
        if (next == next_entry::failed) return false;
        if (next == next_entry::end) {
            close_container();
            // Ended early: the fields left take their defaults up to the first required one.
            for (std::size_t rest = index; rest < fields.size(); ++rest) {
                // Both required and nullable fields must be present in the array form. With fields
                // x and y required and z defaulted, [1] ends at index 1, y is required, and the
                // failure is invalid_length(1, expecting, 3).
                if (fields[rest].when_absent != presence::defaulted) {
                    return m_in.fail_here(invalid_length(rest, expecting, fields.size()));
                }
            }
            return true;
        }
        if (index == fields.size()) return m_in.fail_peeked(error_code::trailing_characters);
        const field_desc& f = fields[index];
        TOLVANE_CHECK(f.read != nullptr, "reading a record with a field that is written only");
        if (!f.read(*this, target, f.inner)) return false;
    }
    // Every pass at index fields.size() returns, so the loop never ends normally.
    internal_failure("record array form read past its last field");
}

bool record_reader::begin_variant(std::string& name, variant_form& form) {
    const int c = m_in.skip_white_space();
    std::string_view content;
    if (c == -1) return m_in.fail_at_end(error_code::eof_while_parsing_value);
    if (c == '"') {
        form = variant_form::name_only;
    } else if (c == '{') {
        if (!open_container()) return false;
        form = variant_form::object;
        // In the object form the first key must exist and be a string, but the reading position is
        // left on its quote. The name is then read below by the same scan_string as the
        // bare-string form.
        const int k = m_in.skip_white_space();
        if (k == -1) return m_in.fail_at_end(error_code::eof_while_parsing_object);
        if (k == '}') return m_in.fail_peeked(error_code::expected_value);
        if (k != '"') return m_in.fail_peeked(error_code::key_must_be_string);
    } else {
        return m_in.fail_peeked(error_code::expected_value);
    }
    if (!scan_string(m_in, name, content)) return false;
    // As in read_text: without escapes, content is a view into the text and must be copied into
    // name.
    if (content.data() != name.data()) name.assign(content);
    return true;
}

bool record_reader::variant_colon() { return read_colon(m_in); }

bool record_reader::unit_variant_value() {
    // The object form of a variant without fields must hold null, as in {"Plain": null}.
    if (m_in.skip_white_space() != 'n') return fail_type("unit");
    return scan_keyword(m_in, "null");
}

bool record_reader::end_variant() {
    const int c = m_in.skip_white_space();
    if (c == -1) return m_in.fail_at_end(error_code::eof_while_parsing_object);
    // Only one key is allowed. A second entry, such as a comma after the value, fails here at that
    // byte.
    if (c != '}') return m_in.fail_here(error_code::expected_value);
    close_container();
    return true;
}

bool record_reader::fail_unknown_variant(std::string_view name, std::span<const std::string_view> names) {
    // For the names Plain and Labelled this builds: one of `Plain`, `Labelled`. The failure is
    // placed just after the name's string.
    std::string expected = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) expected += ", ";
        expected += '`';
        expected += names[i];
        expected += '`';
    }
    return m_in.fail_here(unknown_variant(name, expected));
}

bool record_reader::fail_struct_variant_as_name() {
    // A variant with fields was given as a bare string.
    return m_in.fail_here(invalid_type("unit variant", "struct variant"));
}

bool record_reader::finish() {
    if (m_in.skip_white_space() == -1) return true;
    return m_in.fail_peeked(error_code::trailing_characters);
}

failure record_reader::take_failure() && {
    // The check guarantees a recorded message before it is moved out with its line and column.
    TOLVANE_CHECK(m_in.failed(), "a JSON reading failure without its message");
    return std::move(m_in).take_failure();
}

}  // namespace tolvane::json
