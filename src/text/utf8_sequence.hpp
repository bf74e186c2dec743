// Decoding of one UTF-8 sequence with its length, shared by the text helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane::text::detail {

struct utf8_sequence {
    char32_t code_point;  // U+FFFD when not valid
    std::uint8_t length;  // bytes taken: the whole sequence, or its maximal valid prefix
    bool valid;
};

// The text's bytes, as the decoder reads them.
inline const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

inline bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the sequence at p, with n >= 1 bytes readable. An ill-formed sequence takes
// its maximal prefix that could start a well-formed one (at least one byte), so that
// replacing each such prefix by U+FFFD gives the same text as Python's "replace".
inline utf8_sequence decode_sequence(const unsigned char* p, std::size_t n) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length;
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            second_min = 0xA0;  // overlong
        else if (lead == 0xED)
            second_max = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            second_min = 0x90;  // overlong
        else if (lead == 0xF4)
            second_max = 0x8F;  // beyond U+10FFFF
    } else {
        return {0xFFFD, 1, false};  // continuation byte, C0, C1 or F5 to FF
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= n) return {0xFFFD, static_cast<std::uint8_t>(k), false};
        const unsigned char b = p[k];
        const unsigned char low = k == 1 ? second_min : 0x80;
        const unsigned char high = k == 1 ? second_max : 0xBF;
        if (b < low || b > high) return {0xFFFD, static_cast<std::uint8_t>(k), false};
        value = (value << 6) | (b & 0x3F);
    }
    return {value, static_cast<std::uint8_t>(length), true};
}

}  // namespace tolvane::text::detail
