// UTF-8 decoding, encoding, validation and repair.
#include "text/unicode.hpp"

#include <cstdint>
#include <cstring>

#include "common/internal_failure.hpp"
#include "text/utf8_sequence.hpp"

namespace tolvane::text {

namespace {

// A byte is non-ASCII exactly when its top bit is set, so this mask has that bit in each of the
// eight bytes of a word.
constexpr std::uint64_t high_bits = 0x8080808080808080ull;

// Whether the 16 bytes at p are all ASCII. Two word loads and one test per 16 bytes:
// the locator validates whole repositories, which are almost entirely ASCII.
inline bool ascii_block16(const unsigned char* p) {
    std::uint64_t a;
    std::uint64_t b;
    // memcpy loads eight bytes from any alignment; OR-ing the two words lets a single test find a
    // high bit in either half.
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return ((a | b) & high_bits) == 0;
}

}  // namespace

char32_t decode_utf8(std::string_view s, std::size_t& i) {
    TOLVANE_CHECK(i < s.size(), "decode_utf8 called at the end of the text");
    const detail::utf8_sequence seq = detail::decode_sequence(detail::bytes_of(s) + i, s.size() - i);
    i += seq.length;
    return seq.code_point;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values beyond U+10FFFF have no UTF-8 form, so they become U+FFFD before the
    // length branches. For example, U+00E9 takes the two-byte branch and gives 0xC3 0xA9.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 2);
    } else if (c < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 4);
    }
}

bool is_valid_utf8(std::string_view s) {
    const unsigned char* p = detail::bytes_of(s);
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        while (i + 16 <= n && ascii_block16(p + i)) i += 16;
        // Byte by byte up to the next non-ASCII sequence (or the end).
        while (i < n && p[i] < 0x80) ++i;
        // Every byte has been read and every sequence was valid; otherwise p[i] is the lead byte
        // of a multi-byte sequence.
        if (i == n) break;
        const detail::utf8_sequence seq = detail::decode_sequence(p + i, n - i);
        if (!seq.valid) return false;
        // A valid sequence's length is always at least 2 here, so the loop always advances.
        i += seq.length;
    }
    return true;
}

std::string replace_invalid_utf8(std::string_view s) {
    if (is_valid_utf8(s)) return std::string(s);
    const unsigned char* p = detail::bytes_of(s);
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
        const detail::utf8_sequence seq = detail::decode_sequence(p + i, s.size() - i);
        // A valid sequence is copied byte for byte. An ill-formed prefix becomes one U+FFFD: E2 82
        // 41 takes two bytes, then 'A' is copied.
        if (seq.valid)
            out.append(s.data() + i, seq.length);
        else
            append_utf8(out, 0xFFFD);
        i += seq.length;
    }
    return out;
}

}  // namespace tolvane::text
