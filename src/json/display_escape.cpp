// Shows a found string inside a message: quotes, backslashes and unprintable characters escaped.
#include "json/display_escape.hpp"

#include <algorithm>
#include <charconv>

#include "json/nonprintable_table.hpp"
#include "text/unicode.hpp"

namespace tolvane::json {

namespace {

// Writes the value in lowercase hex between braces after the prefix, so prefix "\\x" and byte 0x1b
// give \x{1b}; eight digits hold any 32-bit value.
void append_hex_escape(std::string& out, std::string_view prefix, std::uint32_t value) {
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    out += prefix;
    out += '{';
    out.append(digits, end);
    out += '}';
}

// Whether s[i..] starts a well-formed UTF-8 sequence; its length when it does.
std::size_t valid_sequence_length(std::string_view s, std::size_t i) {
    // decode_utf8 moves j past the sequence it reads, so j - i is that sequence's length whenever
    // the result is not U+FFFD.
    std::size_t j = i;
    const char32_t c = text::decode_utf8(s, j);
    if (c != U'\uFFFD') return j - i;
    // U+FFFD itself is EF BF BD; anything else decoding to it was ill-formed.
    return s.substr(i, 3) == "\xEF\xBF\xBD" ? 3 : 0;
}

}  // namespace

// The ranges must be sorted by first and must not overlap. upper_bound finds the first range
// starting above c, so c is non-printable only when it lies inside the range just before that one.
// A c below every range is printable.
bool is_printable(char32_t c) {
    const detail::code_point_range* begin = detail::nonprintable_ranges;
    const detail::code_point_range* end = begin + detail::nonprintable_range_count;
    const auto* it =
        std::upper_bound(begin, end, c, [](char32_t v, const detail::code_point_range& r) { return v < r.first; });
    return it == begin || c > (it - 1)->last;
}

void append_display_escaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // Printable ASCII is copied as it is; only the quote and the backslash gain a backslash.
        if (b >= 0x20 && b < 0x7F) {
            if (b == '"' || b == '\\') out += '\\';
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        switch (b) {
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\0':
                out += "\\0";
                ++i;
                continue;
            default: break;
        }
        // What reaches here is any other control byte, DEL, or a byte at or above 0x80. A
        // well-formed sequence, one byte or more, is decoded and judged by the table like any code
        // point.
        const std::size_t length = valid_sequence_length(text, i);
        // An ill-formed byte is escaped alone, and the scan goes on at the next byte, so one bad
        // lead byte never hides the valid characters after it.
        if (length == 0) {
            append_hex_escape(out, "\\x", b);
            ++i;
            continue;
        }
        std::size_t j = i;
        const char32_t c = text::decode_utf8(text, j);
        if (is_printable(c)) {
            out.append(text, i, length);
        } else {
            append_hex_escape(out, "\\u", static_cast<std::uint32_t>(c));
        }
        i += length;
    }
}

}  // namespace tolvane::json
