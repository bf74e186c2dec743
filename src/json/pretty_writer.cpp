// The pretty printer: layout of objects and arrays, string escapes, numbers.
#include "json/pretty_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/internal_failure.hpp"
#include "json/error.hpp"

namespace tolvane::json {

namespace {

// Bytes that a JSON string cannot hold as they are.
constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void append_escape(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\f': out += "\\f"; return;
        case '\r': out += "\\r"; return;
        default: break;
    }
    constexpr char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

// The position of the first byte from `from` on that needs an escape, or the size.
// Eight bytes are tested at once: plans and scan results are mostly long runs of
// plain text.
std::size_t first_escape(std::string_view text, std::size_t from) {
    // Each test below sets a byte's high bit when that byte may need an escape. For a byte x, (x -
    // 1) & ~x flags a zero byte, and xor with a repeated quote or backslash turns those bytes into
    // zeros. Subtracting 0x20 borrows into the high bit of bytes below 0x20. memcpy reads the word
    // without an alignment need, and byte order does not matter because only "any hit" is used.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::size_t i = from;
    // Only whole words are tested here; a word with a hit, or a tail of fewer than eight bytes, is
    // finished by the byte loop, which finds the exact position.
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // Nonzero exactly when some byte is below 0x20, a quote or a backslash.
        const std::uint64_t quote = w ^ (ones * '"');
        const std::uint64_t backslash = w ^ (ones * '\\');
        const std::uint64_t hits =
            ((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash);
        if (hits & highs) break;
    }
    for (; i < text.size(); ++i) {
        if (needs_escape(static_cast<unsigned char>(text[i]))) return i;
    }
    return text.size();
}

}  // namespace

// Copies each plain run between escapes with a single append. For a"b, first_escape returns 1, so
// a is appended, the quote becomes \", run moves to 2, the next search from 2 returns the size 3,
// and b is the tail.
void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = first_escape(text, 0); i < text.size(); i = first_escape(text, run)) {
        out.append(text, run, i - run);
        append_escape(out, static_cast<unsigned char>(text[i]));
        run = i + 1;
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

// Indents by two spaces per container still open. A closing bracket therefore gets its line break
// after pop_back and lines up with its opener.
void pretty_writer::new_line() {
    m_out += '\n';
    m_out.append(2 * m_open.size(), ' ');
}

// After key() the value stays on the key's line after ": ", so no separator is written. At top
// level nothing precedes a value. Otherwise a comma is written if the container already has an
// entry, the container is marked as having one, and a line break follows.
void pretty_writer::before_value() {
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    if (m_open.empty()) return;
    if (m_open.back()) m_out += ',';
    m_open.back() = true;
    new_line();
}

// A container that never got an entry gets no line break, so it comes out as [] or {}. The check
// also refuses a close right after a key that got no value.
void pretty_writer::close(char bracket) {
    TOLVANE_CHECK(!m_open.empty() && !m_after_key, "JSON writer closed a container that is not open");
    const bool had_entries = m_open.back();
    m_open.pop_back();
    if (had_entries) new_line();
    m_out += bracket;
}

void pretty_writer::begin_object() {
    before_value();
    m_out += '{';
    m_open.push_back(false);
}

void pretty_writer::end_object() { close('}'); }

void pretty_writer::begin_array() {
    before_value();
    m_out += '[';
    m_open.push_back(false);
}

void pretty_writer::end_array() { close(']'); }

// Uses the same separator logic as before_value, but sets m_after_key so the next value call
// writes nothing before itself.
void pretty_writer::key(std::string_view name) {
    TOLVANE_CHECK(!m_open.empty() && !m_after_key, "JSON writer got a key outside an object");
    if (m_open.back()) m_out += ',';
    m_open.back() = true;
    new_line();
    append_quoted(m_out, name);
    m_out += ": ";
    m_after_key = true;
}

void pretty_writer::string(std::string_view text) {
    before_value();
    append_quoted(m_out, text);
}

void pretty_writer::unsigned_integer(std::uint64_t n) {
    before_value();
    // Holds the 20 digits of the largest uint64, or 19 digits and a sign for int64. The ptr from
    // to_chars marks the end of the digits written.
    char buffer[24];
    m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

void pretty_writer::signed_integer(std::int64_t n) {
    before_value();
    char buffer[24];
    m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

void pretty_writer::floating(double d) {
    // Goes through null(), which calls before_value itself, so the separator is written exactly
    // once.
    if (!std::isfinite(d)) {
        null();
        return;
    }
    before_value();
    m_out += format_double(d);
}

void pretty_writer::boolean(bool b) {
    before_value();
    m_out += b ? "true" : "false";
}

void pretty_writer::null() {
    before_value();
    m_out += "null";
}

std::string pretty_writer::take() && { return std::move(m_out); }

}  // namespace tolvane::json
