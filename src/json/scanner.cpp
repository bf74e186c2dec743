// Scanning of strings (escapes, surrogate pairs), numbers (form and value) and keywords.
#include "json/scanner.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/enum_text.hpp"
#include "text/unicode.hpp"

namespace tolvane::json {

namespace {

// Bytes that end a plain run inside a string: the quote, the backslash, controls.
constexpr bool ends_run(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the four hex digits after "\u"; the position is at the first of them and ends
// just after the fourth. A bad digit is reported just after the four.
bool read_hex4(input& in, std::uint32_t& out) {
    const std::string_view text = in.text();
    if (text.size() - in.pos() < 4) return in.fail_at_end(error_code::eof_while_parsing_string);
    std::uint32_t value = 0;
    bool good = true;
    for (std::size_t k = 0; k < 4; ++k) {
        const int h = hex_value(static_cast<unsigned char>(text[in.pos() + k]));
        if (h < 0) good = false;
        value = value * 16 + static_cast<std::uint32_t>(h < 0 ? 0 : h);
    }
    in.advance(4);
    if (!good) return in.fail_here(error_code::invalid_escape);
    out = value;
    return true;
}

// One escape; the position is at the byte after the backslash. `out` may be null.
bool read_escape(input& in, std::string* out) {
    if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_string);
    const unsigned char c = in.peek();
    char plain = 0;
    switch (c) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': break;
        default: return in.fail_peeked(error_code::invalid_escape);
    }
    in.advance();
    if (plain != 0) {
        if (out != nullptr) *out += plain;
        return true;
    }
    std::uint32_t unit = 0;
    if (!read_hex4(in, unit)) return false;
    char32_t code_point = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return in.fail_here(error_code::lone_leading_surrogate);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A leading surrogate must be followed by "\u" and a trailing one.
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_string);
        if (in.peek() != '\\') return in.fail_peeked(error_code::unexpected_end_of_hex_escape);
        in.advance();
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_string);
        if (in.peek() != 'u') return in.fail_peeked(error_code::unexpected_end_of_hex_escape);
        in.advance();
        std::uint32_t low = 0;
        if (!read_hex4(in, low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return in.fail_here(error_code::lone_leading_surrogate);
        code_point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    if (out != nullptr) text::append_utf8(*out, code_point);
    return true;
}

// The shared string loop; `scratch` null checks the form only.
bool scan_string_impl(input& in, std::string* scratch, std::string_view* content) {
    const std::string_view text = in.text();
    in.advance();  // the opening quote
    const std::size_t start = in.pos();
    bool escaped = false;
    while (true) {
        std::size_t i = in.pos();
        const std::size_t run_start = i;
        while (i < text.size() && !ends_run(static_cast<unsigned char>(text[i]))) ++i;
        if (escaped && scratch != nullptr) scratch->append(text, run_start, i - run_start);
        in.seek(i);
        if (i == text.size()) return in.fail_at_end(error_code::eof_while_parsing_string);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            in.advance();
            if (content != nullptr) {
                *content = escaped ? std::string_view(*scratch) : text.substr(start, i - start);
            }
            return true;
        }
        if (c < 0x20) return in.fail_peeked(error_code::control_character);
        // A backslash: from here on the content is built in the scratch buffer.
        if (!escaped && scratch != nullptr) {
            scratch->assign(text, start, i - start);
        }
        escaped = true;
        in.advance();
        if (!read_escape(in, scratch)) return false;
    }
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The form of a number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
// Sets `integral` when there is neither fraction nor exponent.
bool scan_number_form(input& in, bool& integral) {
    integral = true;
    if (in.peek() == '-') {
        in.advance();
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_value);
    }
    if (in.peek() == '0') {
        in.advance();
        if (!in.at_end() && is_digit(in.peek())) return in.fail_peeked(error_code::invalid_number);
    } else if (is_digit(in.peek())) {
        while (!in.at_end() && is_digit(in.peek())) in.advance();
    } else {
        return in.fail_peeked(error_code::invalid_number);
    }
    if (!in.at_end() && in.peek() == '.') {
        integral = false;
        in.advance();
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_value);
        if (!is_digit(in.peek())) return in.fail_peeked(error_code::invalid_number);
        while (!in.at_end() && is_digit(in.peek())) in.advance();
    }
    if (!in.at_end() && (in.peek() == 'e' || in.peek() == 'E')) {
        integral = false;
        in.advance();
        if (!in.at_end() && (in.peek() == '+' || in.peek() == '-')) in.advance();
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_value);
        if (!is_digit(in.peek())) return in.fail_peeked(error_code::invalid_number);
        while (!in.at_end() && is_digit(in.peek())) in.advance();
    }
    return true;
}

// Whether a number whose double conversion was out of range is tiny (it then reads
// as zero) rather than too large: the decimal exponent of its first non-zero digit.
bool underflows(std::string_view text) {
    std::size_t i = text.front() == '-' ? 1 : 0;
    std::int64_t lead = 0;  // power of ten of the first non-zero digit
    bool found = false;
    std::int64_t int_digits = 0;
    for (; i < text.size() && is_digit(static_cast<unsigned char>(text[i])); ++i) {
        if (!found && text[i] != '0') found = true;
        if (found) ++int_digits;
    }
    if (found) {
        lead = int_digits - 1;
    } else if (i < text.size() && text[i] == '.') {
        std::int64_t k = 0;
        for (++i; i < text.size() && is_digit(static_cast<unsigned char>(text[i])); ++i) {
            --k;
            if (text[i] != '0') {
                found = true;
                lead = k;
                break;
            }
        }
    }
    if (!found) return true;  // zero never overflows
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return lead < 0;
    std::size_t j = e + 1;
    bool negative = false;
    if (text[j] == '+' || text[j] == '-') negative = text[j++] == '-';
    // Saturate far beyond any text length, so that leading zeros (which move `lead`
    // by at most the text's length) can never outweigh a saturated exponent.
    constexpr std::int64_t saturated = 100'000'000'000'000'000;  // 1e17: times ten still fits
    std::int64_t exponent = 0;
    for (; j < text.size() && exponent < saturated; ++j) exponent = exponent * 10 + (text[j] - '0');
    return (negative ? -exponent : exponent) + lead < 0;
}

}  // namespace

bool scan_string(input& in, std::string& scratch, std::string_view& content) {
    return scan_string_impl(in, &scratch, &content);
}

bool skip_string(input& in) { return scan_string_impl(in, nullptr, nullptr); }

bool skip_number(input& in) {
    bool integral = false;
    return scan_number_form(in, integral);
}

bool scan_number(input& in, number& out) {
    const std::size_t start = in.pos();
    bool integral = false;
    if (!scan_number_form(in, integral)) return false;
    const std::string_view text = in.text().substr(start, in.pos() - start);
    if (integral) {
        const bool negative = text.front() == '-';
        std::uint64_t magnitude = 0;
        const char* digits = text.data() + (negative ? 1 : 0);
        auto [ptr, ec] = std::from_chars(digits, text.data() + text.size(), magnitude);
        if (ec == std::errc()) {
            if (!negative) {
                out.type = number::kind::unsigned_integer;
                out.u = magnitude;
                return true;
            }
            if (magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)) {
                out.type = number::kind::signed_integer;
                out.i = static_cast<std::int64_t>(0 - magnitude);
                return true;
            }
        }
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc::result_out_of_range) {
        if (!underflows(text)) return in.fail_here(error_code::number_out_of_range);
        d = text.front() == '-' ? -0.0 : 0.0;
    }
    out.type = number::kind::floating;
    out.d = d;
    return true;
}

bool scan_keyword(input& in, std::string_view word) {
    in.advance();  // the first byte, matched by the caller
    for (std::size_t k = 1; k < word.size(); ++k) {
        if (in.at_end()) return in.fail_at_end(error_code::eof_while_parsing_value);
        if (in.peek() != static_cast<unsigned char>(word[k])) return in.fail_peeked(error_code::expected_ident);
        in.advance();
    }
    return true;
}

std::string describe_number(const number& n) {
    switch (n.type) {
        case number::kind::unsigned_integer: return describe_unsigned(n.u);
        case number::kind::signed_integer: return describe_signed(n.i);
        case number::kind::floating: return describe_double(n.d);
    }
    enum_out_of_range();
}

}  // namespace tolvane::json
