// The reader's failure kinds with their fixed texts, and the messages built from found values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::json {

// Syntax failures, each with one fixed text (error_text). Keep in step with the table
// in error.cpp; error_code_count closes the list.
enum class error_code : std::uint8_t {
    eof_while_parsing_value,
    eof_while_parsing_list,
    eof_while_parsing_object,
    eof_while_parsing_string,
    expected_value,
    expected_ident,
    expected_colon,
    expected_comma_or_bracket,
    expected_comma_or_brace,
    key_must_be_string,
    trailing_comma,
    trailing_characters,
    invalid_escape,
    unexpected_end_of_hex_escape,
    lone_leading_surrogate,
    control_character,
    invalid_number,
    number_out_of_range,
    recursion_limit_exceeded,
    error_code_count,
};

std::string_view error_text(error_code code);

// " at line {} column {}" for a point (a byte offset) in the text: the line is 1 plus
// the line feeds before the point, the column the bytes since the last of them.
std::string position_suffix(std::string_view text, std::size_t point);

// Data failures; `found` is a description made by the describe_* functions.
std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
// "invalid length 2, expected struct X with 3 elements": `length` values were given of
// the `field_count` that the record named by `record` has.
std::string invalid_length(std::size_t length, std::string_view record, std::size_t field_count);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
std::string unknown_variant(std::string_view name, std::string_view expected);

// How a value found in place of the expected one is named in messages.
std::string describe_string(std::string_view content);  // string "..", escaped for display
std::string describe_boolean(bool b);                   // boolean `true`
std::string describe_unsigned(std::uint64_t n);         // integer `5`
std::string describe_signed(std::int64_t n);            // integer `-1`
std::string describe_double(double d);                  // floating point `1.0`
inline constexpr std::string_view described_null = "null";
inline constexpr std::string_view described_sequence = "sequence";
inline constexpr std::string_view described_map = "map";

// The shortest digits that read back as `d`, laid out as in describe_double: 0.0,
// 12.34, 1e+20, 1.8446744073709552e+19.
std::string format_double(double d);

}  // namespace tolvane::json
