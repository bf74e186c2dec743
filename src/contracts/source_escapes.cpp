// Escapes for values put into generated vitest and pytest source.
#include "contracts/source_escapes.hpp"

#include <array>
#include <initializer_list>

namespace tolvane::contracts {

namespace {

// The bytes at which an escape may begin; most values hold none of them and are
// copied whole.
using byte_set = std::array<bool, 256>;

constexpr byte_set bytes_of(std::initializer_list<unsigned char> bytes) {
    byte_set set{};
    for (unsigned char b : bytes) set[b] = true;
    return set;
}

constexpr byte_set javascript_string_bytes = bytes_of({'\\', '\'', '\n', '\r', '@'});
constexpr byte_set python_string_bytes = bytes_of({'\\', '\'', '\n', '\r'});
constexpr byte_set docstring_bytes = bytes_of({'\\', '"', '\n', '\r'});
constexpr byte_set javascript_comment_bytes = bytes_of({'\n', '\r', '@', 0xE2});
constexpr byte_set python_comment_bytes = bytes_of({'\n', '\r', ':', '='});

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
// one; escape_at is asked only at bytes of `candidates`.
template <class EscapeAt>
void append_escaped(std::string& out, std::string_view s, const byte_set& candidates, EscapeAt escape_at) {
    const char* data = s.data();
    const std::size_t n = s.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!candidates[static_cast<unsigned char>(data[i])]) continue;
        const escape e = escape_at(s, i);
        if (e.text.empty()) continue;
        out.append(data + run, i - run);
        out.append(e.text);
        run = i + e.length;
        i = run - 1;
    }
    out.append(data + run, n - run);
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
    append_escaped(out, s, javascript_string_bytes,
                   [](std::string_view v, std::size_t i) { return literal_escape(v, i, true); });
}

void append_python_string(std::string& out, std::string_view s) {
    append_escaped(out, s, python_string_bytes,
                   [](std::string_view v, std::size_t i) { return literal_escape(v, i, false); });
}

void append_docstring(std::string& out, std::string_view s) {
    append_escaped(out, s, docstring_bytes, [](std::string_view v, std::size_t i) -> escape {
        switch (v[i]) {
            case '\\': return {"\\\\"};
            case '"': return {"\\\""};
            case '\n': return {"\\\\n"};
            default: return {"\\\\r"};
        }
    });
}

void append_javascript_comment(std::string& out, std::string_view s) {
    append_escaped(out, s, javascript_comment_bytes, [](std::string_view v, std::size_t i) -> escape {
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
    append_escaped(out, s, python_comment_bytes, [](std::string_view v, std::size_t i) -> escape {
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
