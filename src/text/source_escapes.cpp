// Escapes for values put into generated JavaScript and Python source.
#include "text/source_escapes.hpp"

#include <cstdint>
#include <cstring>

#include "text/unicode.hpp"

namespace tolvane::text {

namespace {

// An escape may begin at a control byte (below 0x20), at a byte beyond ASCII (the
// separators and direction controls) or at one of the printable bytes that are template
// arguments of append_escaped: most values hold none of them and are copied whole,
// after a scan that tests eight bytes at a time.

constexpr std::uint64_t ones = 0x0101010101010101u;
constexpr std::uint64_t high_bits = ones << 7;

// Whether any byte of the word equals B.
template <unsigned char B>
constexpr bool word_has(std::uint64_t word) {
    const std::uint64_t x = word ^ (ones * B);
    return ((x - ones) & ~x & high_bits) != 0;
}

// Whether any byte of the word is below 0x20 or beyond ASCII.
constexpr bool word_has_control_or_beyond_ascii(std::uint64_t word) {
    return ((word | ((word - ones * 0x20) & ~word)) & high_bits) != 0;
}

// The position of the first byte of s from `from` on that is a control byte, beyond
// ASCII or one of Bytes, or s.size().
template <unsigned char... Bytes>
std::size_t find_candidate(std::string_view s, std::size_t from) {
    const char* data = s.data();
    const std::size_t n = s.size();
    std::size_t i = from;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word_has_control_or_beyond_ascii(word) || (word_has<Bytes>(word) || ...)) break;
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < 0x20 || c >= 0x80 || ((c == Bytes) || ...)) return i;
    }
    return n;
}

// An escape to write in place of the `length` bytes at one position.
struct escape {
    std::string_view text;
    std::size_t length = 1;
};

// Whether s[i] is the "@" of "@vitest-environment" or "@jest-environment", a pragma that
// tools read anywhere in a JavaScript file's text to choose the environment it runs in.
bool begins_environment_word(std::string_view s, std::size_t i) {
    const std::string_view rest = s.substr(i + 1);
    return rest.starts_with("vitest-environment") || rest.starts_with("jest-environment");
}

// Whether s[i] directly follows `word`.
bool follows(std::string_view s, std::size_t i, std::string_view word) {
    return i >= word.size() && s.substr(i - word.size(), word.size()) == word;
}

// Whether the "=" at s[i] completes a "sourceMappingURL=" or "sourceURL=" directive, which
// tools read anywhere in a JavaScript file's text, then opening the path that follows.
bool completes_source_directive(std::string_view s, std::size_t i) {
    return follows(s, i, "sourceMappingURL") || follows(s, i, "sourceURL");
}

// The escape of a text-direction control (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) or, when `separators` is set, a line separator (U+2028, U+2029)
// whose UTF-8 form begins at s[i] (a byte D8 or E2): a file holding one raw can display
// otherwise than it runs. None for any other character. The hexadecimal digits are
// upper case: a "c" could begin the word "coding" with the text after it.
escape control_escape(std::string_view s, std::size_t i, bool separators) {
    if (s.size() - i < 2) return {};
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (byte(0) == 0xD8) return byte(1) == 0x9C ? escape{"\\u061C", 2} : escape{};
    // The third byte must continue the sequence: an ill-formed one is no character at all.
    if (s.size() - i < 3 || byte(0) != 0xE2 || (byte(1) != 0x80 && byte(1) != 0x81) || (byte(2) & 0xC0u) != 0x80u) {
        return {};
    }
    switch (((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu)) {
        case 0x00E: return {"\\u200E", 3};
        case 0x00F: return {"\\u200F", 3};
        case 0x028: return separators ? escape{"\\u2028", 3} : escape{};
        case 0x029: return separators ? escape{"\\u2029", 3} : escape{};
        case 0x02A: return {"\\u202A", 3};
        case 0x02B: return {"\\u202B", 3};
        case 0x02C: return {"\\u202C", 3};
        case 0x02D: return {"\\u202D", 3};
        case 0x02E: return {"\\u202E", 3};
        case 0x066: return {"\\u2066", 3};
        case 0x067: return {"\\u2067", 3};
        case 0x068: return {"\\u2068", 3};
        case 0x069: return {"\\u2069", 3};
        default: return {};
    }
}

// Copies s, writing escape_at(s, i) in place of the bytes it covers wherever it gives
// one; escape_at is asked only at control bytes, bytes beyond ASCII and the bytes Bytes.
template <unsigned char... Bytes, class EscapeAt>
void append_escaped(std::string& out, std::string_view s, EscapeAt escape_at) {
    std::size_t run = 0;
    for (std::size_t i = find_candidate<Bytes...>(s, 0); i < s.size(); i = find_candidate<Bytes...>(s, i)) {
        const escape e = escape_at(s, i);
        if (e.text.empty()) {
            ++i;
            continue;
        }
        out.append(s.data() + run, i - run);
        out.append(e.text);
        run = i + e.length;
        i = run;
    }
    out.append(s.data() + run, s.size() - run);
}

escape literal_escape(std::string_view s, std::size_t i, bool javascript) {
    switch (s[i]) {
        case '\\': return {"\\\\"};
        case '\'': return {"\\'"};
        case '\n': return {"\\n"};
        case '\r': return {"\\r"};
        case '\0':
            if (javascript) return {};  // a JavaScript file may hold one
            return {"\\x00"};
        case '@':
            if (javascript && begins_environment_word(s, i)) return {"\\u0040"};
            return {};
        case '=':
            if (javascript && completes_source_directive(s, i)) return {"\\x3d"};
            return {};
        default: return control_escape(s, i, javascript);
    }
}

}  // namespace

void append_javascript_string(std::string& out, std::string_view s) {
    append_escaped<'\\', '\'', '@', '='>(out, s,
                                         [](std::string_view v, std::size_t i) { return literal_escape(v, i, true); });
}

void append_python_string(std::string& out, std::string_view s) {
    // Python refuses to compile a source text that holds a NUL anywhere.
    append_escaped<'\\', '\''>(out, s, [](std::string_view v, std::size_t i) { return literal_escape(v, i, false); });
}

void append_docstring(std::string& out, std::string_view s) {
    append_escaped<'\\', '"'>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\\': return {"\\\\"};
            case '"': return {"\\\""};
            case '\n': return {"\\\\n"};
            case '\r': return {"\\\\r"};
            case '\0': return {"\\x00"};
            default: return control_escape(v, i, false);
        }
    });
}

void append_javascript_comment(std::string& out, std::string_view s) {
    // The escapes are the visible text of escapes: a comment has none of its own.
    append_escaped<'@', '='>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\n': return {"\\n"};
            case '\r': return {"\\r"};
            case '@':
                if (begins_environment_word(v, i)) return {"\\u0040"};
                return {};
            case '=':
                if (completes_source_directive(v, i)) return {"\\x3d"};
                return {};
            default: return control_escape(v, i, true);
        }
    });
}

void append_python_comment(std::string& out, std::string_view s) {
    append_escaped<':', '='>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\n': return {"\\n"};
            case '\r': return {"\\r"};
            case '\0': return {"\\x00"};
            case ':':
                if (follows(v, i, "coding")) return {"\\x3a"};
                return {};
            case '=':
                if (follows(v, i, "coding")) return {"\\x3d"};
                return {};
            default: return control_escape(v, i, false);
        }
    });
}

void append_upper_escaped(std::string& out, std::string_view s,
                          void (*append_escaped_text)(std::string&, std::string_view)) {
    // Upper-cased before it is escaped, so that no escape changes case (a method is
    // short enough to stay in the string's own buffer).
    std::string upper;
    append_upper(upper, s);
    append_escaped_text(out, upper);
}

}  // namespace tolvane::text
