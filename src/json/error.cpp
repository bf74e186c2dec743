// The fixed texts of the reader's failures, the position suffix, and the data messages.
#include "json/error.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "common/concat.hpp"
#include "common/enum_text.hpp"
#include "common/internal_failure.hpp"
#include "json/display_escape.hpp"

namespace tolvane::json {

namespace {

// One text per error_code, in the enumeration's order.
constexpr std::string_view error_texts[] = {
    "EOF while parsing a value",
    "EOF while parsing a list",
    "EOF while parsing an object",
    "EOF while parsing a string",
    "expected value",
    "expected ident",
    "expected `:`",
    "expected `,` or `]`",
    "expected `,` or `}`",
    "key must be a string",
    "trailing comma",
    "trailing characters",
    "invalid escape",
    "unexpected end of hex escape",
    "lone leading surrogate in hex escape",
    "control character (\\u0000-\\u001F) found while parsing a string",
    "invalid number",
    "number out of range",
    "recursion limit exceeded",
};
// Adding an error_code without adding its text here stops the build, so lookups by code never read
// past the table.
static_assert(std::size(error_texts) == static_cast<std::size_t>(error_code::error_code_count));

// 24 bytes hold the 20 digits of the largest std::uint64_t.
std::string decimal(std::uint64_t n) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string_view error_text(error_code code) { return text_of(error_texts, code); }

std::string position_suffix(std::string_view text, std::size_t point) {
    TOLVANE_CHECK(point <= text.size(), "JSON error point beyond the text");
    std::uint64_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < point; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return concat({" at line ", decimal(line), " column ", decimal(point - line_start)});
}

std::string invalid_type(std::string_view found, std::string_view expected) {
    return concat({"invalid type: ", found, ", expected ", expected});
}

std::string invalid_value(std::string_view found, std::string_view expected) {
    return concat({"invalid value: ", found, ", expected ", expected});
}

// The noun follows field_count: invalid_length(0, "struct X", 1) reads "invalid length 0, expected
// struct X with 1 element".
std::string invalid_length(std::size_t length, std::string_view record, std::size_t field_count) {
    return concat({"invalid length ", decimal(length), ", expected ", record, " with ", decimal(field_count),
                   field_count == 1 ? " element" : " elements"});
}

std::string missing_field(std::string_view key) { return concat({"missing field `", key, "`"}); }

std::string duplicate_field(std::string_view key) { return concat({"duplicate field `", key, "`"}); }

std::string unknown_variant(std::string_view name, std::string_view expected) {
    return concat({"unknown variant `", name, "`, expected ", expected});
}

std::string describe_string(std::string_view content) {
    std::string out = "string \"";
    append_display_escaped(out, content);
    out += '"';
    return out;
}

std::string describe_boolean(bool b) { return b ? "boolean `true`" : "boolean `false`"; }

std::string describe_unsigned(std::uint64_t n) { return concat({"integer `", decimal(n), "`"}); }

// 0 - n as unsigned wraps modulo 2^64, so INT64_MIN gives 9223372036854775808, which decimal
// prints after the "-".
std::string describe_signed(std::int64_t n) {
    // The magnitude of the most negative value does not fit in int64_t.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return concat({"integer `", n < 0 ? "-" : "", decimal(magnitude), "`"});
}

std::string describe_double(double d) { return concat({"floating point `", format_double(d), "`"}); }

// NaN, the infinities and both zeros are handled first, because the layout below needs a finite,
// non-zero value.
std::string format_double(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    if (d == 0) return std::signbit(d) ? "-0.0" : "0.0";

    // The shortest digits, from the scientific form: [-]D[.DDD]e[+-]X.
    char buffer[40];
    // Scientific form without a precision gives the shortest digits that read back as d. A double
    // needs well under 40 characters for it.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific).ptr;
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    // Splits the text into its digits without the point, and its decimal exponent. For example,
    // "1.2345e+01" gives digits "12345" and exponent 1. The exponent always carries a sign, which
    // the +1 skips.
    const std::size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    if (e > 1) digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    std::string_view exp_text = sci.substr(e + 1);
    const bool exp_negative = exp_text.front() == '-';
    std::from_chars(exp_text.data() + 1, exp_text.data() + exp_text.size(), exponent);
    if (exp_negative) exponent = -exponent;

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(d);
    // Values in [1e-5, 1e16) are written plainly. For 0.00012, digits "12" and exponent -4 give
    // point -3, so the output is "0." then "000" then "12". For 100, point 3 exceeds count 1,
    // which gives "100.0".
    if (magnitude >= 1e-5 && magnitude < 1e16) {
        const int point = exponent + 1;  // digits before the decimal point
        const int count = static_cast<int>(digits.size());
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point >= count) {
            out += digits;
            out.append(static_cast<std::size_t>(point - count), '0');
            out += ".0";
        } else {
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        }
        return out;
    }
    // Values outside that range are written with one digit before the point and an unpadded signed
    // exponent: 1e20 becomes "1e+20".
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += decimal(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent));
    return out;
}

}  // namespace tolvane::json
