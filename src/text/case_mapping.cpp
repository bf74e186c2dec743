// Full Unicode case mappings of UTF-8 text, with the final-sigma rule for lower case.
#include "text/unicode.hpp"

#include <algorithm>

#include "common/internal_failure.hpp"
#include "text/unicode_tables.hpp"
#include "text/utf8_sequence.hpp"

namespace tolvane::text {

namespace detail {

// Binary search of a table sorted by code_point. The caller asks only after a flag has said that c
// has an entry, so a miss fails the check instead of handing back some other character's mapping.
const special_mapping& find_special(const special_mapping* table, std::size_t count, char32_t c) {
    const special_mapping* end = table + count;
    const special_mapping* hit =
        std::lower_bound(table, end, c, [](const special_mapping& m, char32_t v) { return m.code_point < v; });
    TOLVANE_CHECK(hit != end && hit->code_point == c, "case record points to no special mapping");
    return *hit;
}

}  // namespace detail

namespace {

constexpr char32_t capital_sigma = 0x03A3;
constexpr char32_t small_sigma = 0x03C3;
constexpr char32_t final_sigma = 0x03C2;

// A zero entry ends the mapping early, so a mapping shorter than the field needs no count of its
// own.
void append_special(std::string& out, const detail::special_mapping& m) {
    for (char32_t c : m.mapping) {
        if (c == 0) break;
        append_utf8(out, c);
    }
}

// Either a multi-character mapping from special_upper, or c moved by the record's signed delta; a
// delta of 0 keeps c as it is.
void append_upper_mapping(std::string& out, char32_t c) {
    const detail::char_record& r = detail::record_of(c);
    if (r.flags & detail::flag_special_upper) {
        append_special(out, detail::find_special(detail::special_upper, detail::special_upper_count, c));
    } else {
        append_utf8(out, static_cast<char32_t>(static_cast<std::int32_t>(c) + r.upper_delta));
    }
}

void append_lower_mapping(std::string& out, char32_t c) {
    const detail::char_record& r = detail::record_of(c);
    if (r.flags & detail::flag_special_lower) {
        append_special(out, detail::find_special(detail::special_lower, detail::special_lower_count, c));
    } else {
        append_utf8(out, static_cast<char32_t>(static_cast<std::int32_t>(c) + r.lower_delta));
    }
}

// Whether the nearest character from p on that is not Case_Ignorable is Cased; an
// ill-formed sequence ends the search as an uncased character.
bool cased_follows(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const detail::utf8_sequence seq = detail::decode_sequence(p + i, n - i);
        if (!seq.valid) return false;
        const std::uint16_t flags = detail::flags_of(seq.code_point);
        // The first character that is not Case_Ignorable decides. Reaching the end of the text
        // means nothing cased follows.
        if ((flags & detail::flag_case_ignorable) == 0) return (flags & detail::flag_cased) != 0;
        i += seq.length;
    }
    return false;
}

}  // namespace

void append_upper(std::string& out, std::string_view s) {
    const unsigned char* p = detail::bytes_of(s);
    std::size_t i = 0;
    while (i < s.size()) {
        // ASCII is mapped in place without a table lookup: a to z move down by 0x20, and every
        // other byte is copied.
        if (p[i] < 0x80) {
            const unsigned char b = p[i];
            out.push_back(static_cast<char>(b >= 'a' && b <= 'z' ? b - 0x20 : b));
            ++i;
            continue;
        }
        // Ill-formed bytes are copied unchanged, as many as decode_sequence reports, and the loop
        // moves past them.
        const detail::utf8_sequence seq = detail::decode_sequence(p + i, s.size() - i);
        if (seq.valid)
            append_upper_mapping(out, seq.code_point);
        else
            out.append(s.data() + i, seq.length);
        i += seq.length;
    }
}

// The reservation is only a hint: a special mapping can write more bytes than it reads.
std::string to_upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    append_upper(out, s);
    return out;
}

std::string to_lower(std::string_view s) {
    // The before-context of final sigma is carried forward: whether the last character
    // that was not Case_Ignorable was Cased. Ill-formed bytes count as uncased.
    const unsigned char* p = detail::bytes_of(s);
    std::string out;
    out.reserve(s.size());
    bool cased_before = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (p[i] < 0x80) {
            const unsigned char b = p[i];
            const bool upper = b >= 'A' && b <= 'Z';
            out.push_back(static_cast<char>(upper ? b + 0x20 : b));
            const std::uint16_t flags = detail::flags_of(b);
            // The table decides the sigma context even for ASCII, so an ASCII letter just before Σ
            // can make that Σ final.
            if ((flags & detail::flag_case_ignorable) == 0) cased_before = (flags & detail::flag_cased) != 0;
            ++i;
            continue;
        }
        const detail::utf8_sequence seq = detail::decode_sequence(p + i, s.size() - i);
        if (!seq.valid) {
            out.append(s.data() + i, seq.length);
            cased_before = false;
            i += seq.length;
            continue;
        }
        const char32_t c = seq.code_point;
        const std::size_t next = i + seq.length;
        // Σ becomes ς only when something cased precedes it and nothing cased follows, with
        // Case_Ignorable characters skipped on both sides. In "ΟΔΟΣ" the last Σ has Ο before it
        // and the end of the text after it, so it becomes ς. A lone "Σ" has nothing cased before
        // it, so it becomes σ.
        if (c == capital_sigma) {
            const bool is_final = cased_before && !cased_follows(p + next, s.size() - next);
            append_utf8(out, is_final ? final_sigma : small_sigma);
        } else {
            append_lower_mapping(out, c);
        }
        // The context follows the source character c, not its mapping, so it is updated only after
        // c has been written out.
        const std::uint16_t flags = detail::flags_of(c);
        if ((flags & detail::flag_case_ignorable) == 0) cased_before = (flags & detail::flag_cased) != 0;
        i = next;
    }
    return out;
}

// Only the first character is mapped and the rest is copied as it is; an empty text gives an empty
// result. The extra 2 reserved bytes leave room for a longer first mapping.
std::string to_upper_first(std::string_view s) {
    if (s.empty()) return std::string();
    const detail::utf8_sequence seq = detail::decode_sequence(detail::bytes_of(s), s.size());
    std::string out;
    out.reserve(s.size() + 2);
    if (seq.valid)
        append_upper_mapping(out, seq.code_point);
    else
        out.append(s.data(), seq.length);
    // seq.length covers either the first character or the ill-formed bytes copied in its place, so
    // the rest starts right after them.
    out.append(s.substr(seq.length));
    return out;
}

}  // namespace tolvane::text
