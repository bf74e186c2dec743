// Trimming and field splitting at Unicode White_Space characters.
#include "text/unicode.hpp"

#include "text/unicode_tables.hpp"
#include "text/utf8_sequence.hpp"

namespace tolvane::text {

namespace {

inline bool is_ascii_white_space(unsigned char b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

// The length of the White_Space character at p (n >= 1 bytes readable), or 0 when the
// text there starts with anything else, an ill-formed sequence included.
inline std::size_t white_space_length_at(const unsigned char* p, std::size_t n) {
    if (p[0] < 0x80) return is_ascii_white_space(p[0]) ? 1 : 0;
    const detail::utf8_sequence seq = detail::decode_sequence(p, n);
    if (!seq.valid || (detail::flags_of(seq.code_point) & detail::flag_white_space) == 0) return 0;
    return seq.length;
}

// The length of the White_Space character that ends the n bytes before end, or 0.
inline std::size_t white_space_length_before(const unsigned char* end, std::size_t n) {
    if (end[-1] < 0x80) return is_ascii_white_space(end[-1]) ? 1 : 0;
    // Back over at most three continuation bytes to a possible lead byte; the
    // character counts only when it decodes to exactly the bytes up to the end.
    std::size_t back = 1;
    while (back < n && back < 4 && detail::is_continuation(end[-static_cast<std::ptrdiff_t>(back)])) ++back;
    const unsigned char* start = end - back;
    const detail::utf8_sequence seq = detail::decode_sequence(start, back);
    if (!seq.valid || seq.length != back) return 0;
    return (detail::flags_of(seq.code_point) & detail::flag_white_space) != 0 ? back : 0;
}

}  // namespace

std::string_view trim_start(std::string_view s) {
    const unsigned char* p = detail::bytes_of(s);
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t length = white_space_length_at(p + i, s.size() - i);
        if (length == 0) break;
        i += length;
    }
    return s.substr(i);
}

std::string_view trim_end(std::string_view s) {
    const unsigned char* p = detail::bytes_of(s);
    std::size_t n = s.size();
    while (n > 0) {
        const std::size_t length = white_space_length_before(p + n, n);
        if (length == 0) break;
        n -= length;
    }
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) { return trim_end(trim_start(s)); }

std::vector<std::string_view> split_white_space(std::string_view s) {
    const unsigned char* p = detail::bytes_of(s);
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    std::size_t field_start = 0;
    bool in_field = false;
    while (i < s.size()) {
        const std::size_t space = white_space_length_at(p + i, s.size() - i);
        if (space != 0) {
            if (in_field) fields.push_back(s.substr(field_start, i - field_start));
            in_field = false;
            i += space;
            continue;
        }
        if (!in_field) field_start = i;
        in_field = true;
        i += p[i] < 0x80 ? std::size_t{1} : std::size_t{detail::decode_sequence(p + i, s.size() - i).length};
    }
    if (in_field) fields.push_back(s.substr(field_start));
    return fields;
}

}  // namespace tolvane::text
