// Character properties of single code points, read from the generated tables.
#include "text/unicode.hpp"
#include "text/unicode_tables.hpp"

namespace tolvane::text {

namespace {

// Numeric means any of three flagged categories: decimal digits, letter numbers and other numbers.
constexpr std::uint16_t numeric_flags =
    detail::flag_decimal_digit | detail::flag_letter_number | detail::flag_other_number;

}  // namespace

// Each test reads bits of the code point's own table flags; none looks at neighbouring characters.
bool is_white_space(char32_t c) { return (detail::flags_of(c) & detail::flag_white_space) != 0; }
bool is_alphabetic(char32_t c) { return (detail::flags_of(c) & detail::flag_alphabetic) != 0; }
bool is_decimal_digit(char32_t c) { return (detail::flags_of(c) & detail::flag_decimal_digit) != 0; }
bool is_letter_number(char32_t c) { return (detail::flags_of(c) & detail::flag_letter_number) != 0; }
bool is_other_number(char32_t c) { return (detail::flags_of(c) & detail::flag_other_number) != 0; }
bool is_numeric(char32_t c) { return (detail::flags_of(c) & numeric_flags) != 0; }

// Alphanumeric is alphabetic or numeric in the sense above, so letter numbers and other numbers
// count too, not only decimal digits.
bool is_alphanumeric(char32_t c) { return (detail::flags_of(c) & (numeric_flags | detail::flag_alphabetic)) != 0; }

}  // namespace tolvane::text
