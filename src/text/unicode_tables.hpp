// Lookup into the generated Unicode tables: property flags and case mappings per code point.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::text::detail {

// Property bits of a char_record; scripts/gen_unicode_tables.py uses the same values.
enum : std::uint16_t {
    flag_white_space = 1 << 0,
    flag_alphabetic = 1 << 1,
    flag_decimal_digit = 1 << 2,  // Nd
    flag_letter_number = 1 << 3,  // Nl
    flag_other_number = 1 << 4,   // No
    flag_cased = 1 << 5,
    flag_case_ignorable = 1 << 6,
    flag_special_upper = 1 << 7,  // full upper-case mapping in special_upper
    flag_special_lower = 1 << 8,  // full lower-case mapping in special_lower
    // Read as itself in an identifier by every Python from 3.9 on: XID_Continue, assigned
    // in Unicode 13.0 or earlier, unchanged by NFKC.
    flag_python_name = 1 << 9,
    flag_python_name_mark = 1 << 10,  // a python_name character of combining class other than 0
};

// What many code points share: their simple case mappings as offsets, and their flags.
struct char_record {
    std::int32_t upper_delta;
    std::int32_t lower_delta;
    std::uint16_t flags;
};

// A full case mapping of more than one code point (at most three; unused slots are 0).
struct special_mapping {
    char32_t code_point;
    char32_t mapping[3];
};

// The canonical combining class shared by the code points first to last.
struct combining_run {
    char32_t first;
    char32_t last;
    std::uint8_t combining_class;
};

inline constexpr unsigned block_bits = 7;
inline constexpr char32_t max_code_point = 0x10FFFF;

extern const char_record char_records[];
extern const std::uint8_t block_index[];
extern const std::uint8_t block_records[];
extern const special_mapping special_upper[];
extern const special_mapping special_lower[];
extern const std::size_t special_upper_count;
extern const std::size_t special_lower_count;
extern const combining_run name_mark_classes[];
extern const std::size_t name_mark_class_count;

// The record of c; code points beyond U+10FFFF get the plain record.
inline const char_record& record_of(char32_t c) {
    if (c > max_code_point) return char_records[0];
    const unsigned block = block_index[c >> block_bits];
    const unsigned offset = c & ((1u << block_bits) - 1);
    return char_records[block_records[(block << block_bits) + offset]];
}

inline std::uint16_t flags_of(char32_t c) { return record_of(c).flags; }

// The entry for c in a sorted special table; c must be there (its record says so).
const special_mapping& find_special(const special_mapping* table, std::size_t count, char32_t c);

}  // namespace tolvane::text::detail
