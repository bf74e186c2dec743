// Escapes for values put into generated vitest and pytest source.
#include "contracts/source_escapes.hpp"

#include <cstdint>
#include <cstring>

namespace tolvane::contracts {

namespace {

// The bytes at which an escape may begin are template arguments of append_escaped:
// most values hold none of them and are copied whole, after a scan that tests eight
// bytes at a time.

// Whether any byte of the word equals B.
template <unsigned char B>
constexpr bool word_has(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t x = word ^ (ones * B);
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

// The position of the first byte of s from `from` on that is one of Bytes, or s.size().
template <unsigned char... Bytes>
std::size_t find_candidate(std::string_view s, std::size_t from) {
    const char* data = s.data();
    const std::size_t n = s.size();
    std::size_t i = from;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if ((word_has<Bytes>(word) || ...)) break;
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (((c == Bytes) || ...)) return i;
    }
    return n;
}

// An escape to write in place of the `length` bytes at one position.
struct escape {
    std::string_view text;
    std::size_t length = 1;
};

// Whether s[i] is the "@" of "@vitest-environment" or "@jest-environment".
bool begins_environment_word(std::string_view s, std::size_t i) {
    const std::string_view rest = s.substr(i + 1);
    return rest.starts_with("vitest-environment") || rest.starts_with("jest-environment");
}

// Whether s[i] directly follows "coding" (a source-encoding declaration needs ":" or
// "=" there).
bool follows_coding(std::string_view s, std::size_t i) { return i >= 6 && s.substr(i - 6, 6) == "coding"; }

// Copies s, writing escape_at(s, i) in place of the bytes it covers wherever it gives
// one; escape_at is asked only at the bytes Bytes.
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

escape literal_escape(std::string_view s, std::size_t i, bool at_sign_escapes) {
    switch (s[i]) {
        case '\\': return {"\\\\"};
        case '\'': return {"\\'"};
        case '\n': return {"\\n"};
        case '\r': return {"\\r"};
        case '@':
            if (at_sign_escapes && begins_environment_word(s, i)) return {"\\u0040"};
            return {};
        default: return {};
    }
}

}  // namespace

void append_javascript_string(std::string& out, std::string_view s) {
    append_escaped<'\\', '\'', '\n', '\r', '@'>(
        out, s, [](std::string_view v, std::size_t i) { return literal_escape(v, i, true); });
}

void append_python_string(std::string& out, std::string_view s) {
    append_escaped<'\\', '\'', '\n', '\r'>(
        out, s, [](std::string_view v, std::size_t i) { return literal_escape(v, i, false); });
}

void append_docstring(std::string& out, std::string_view s) {
    append_escaped<'\\', '"', '\n', '\r'>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\\': return {"\\\\"};
            case '"': return {"\\\""};
            case '\n': return {"\\\\n"};
            default: return {"\\\\r"};
        }
    });
}

void append_javascript_comment(std::string& out, std::string_view s) {
    append_escaped<'\n', '\r', '@', 0xE2>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\n': return {"\\n"};
            case '\r': return {"\\r"};
            case '@':
                if (begins_environment_word(v, i)) return {"\\u0040"};
                return {};
            default:
                // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
                if (v.substr(i, 3) == "\xE2\x80\xA8") return {"\\u2028", 3};
                if (v.substr(i, 3) == "\xE2\x80\xA9") return {"\\u2029", 3};
                return {};
        }
    });
}

void append_python_comment(std::string& out, std::string_view s) {
    append_escaped<'\n', '\r', ':', '='>(out, s, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\n': return {"\\n"};
            case '\r': return {"\\r"};
            case ':':
                if (follows_coding(v, i)) return {"\\x3a"};
                return {};
            default:
                if (follows_coding(v, i)) return {"\\x3d"};
                return {};
        }
    });
}

}  // namespace tolvane::contracts
