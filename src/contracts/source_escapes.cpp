// Escapes for values put into generated vitest and pytest source.
#include "contracts/source_escapes.hpp"

namespace tolvane::contracts {

namespace {

// Whether s[i] is the "@" of "@vitest-environment" or "@jest-environment".
bool begins_environment_word(std::string_view s, std::size_t i) {
    const std::string_view rest = s.substr(i + 1);
    return rest.starts_with("vitest-environment") || rest.starts_with("jest-environment");
}

// Whether s[i] directly follows "coding" (a source-encoding declaration needs ":" or
// "=" there).
bool follows_coding(std::string_view s, std::size_t i) { return i >= 6 && s.substr(i - 6, 6) == "coding"; }

// Appends the bytes from s[from] up to s[to] unchanged.
void append_run(std::string& out, std::string_view s, std::size_t from, std::size_t to) {
    out.append(s.data() + from, to - from);
}

// The single-quoted literal escapes of both languages; at_sign_escapes adds the
// environment-word rule of JavaScript.
void append_quoted(std::string& out, std::string_view s, bool at_sign_escapes) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char* escape = nullptr;
        switch (c) {
            case '\\': escape = "\\\\"; break;
            case '\'': escape = "\\'"; break;
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case '@':
                if (at_sign_escapes && begins_environment_word(s, i)) escape = "\\u0040";
                break;
            default: break;
        }
        if (escape == nullptr) continue;
        append_run(out, s, run, i);
        out += escape;
        run = i + 1;
    }
    append_run(out, s, run, s.size());
}

}  // namespace

void append_javascript_string(std::string& out, std::string_view s) { append_quoted(out, s, true); }

void append_python_string(std::string& out, std::string_view s) { append_quoted(out, s, false); }

void append_docstring(std::string& out, std::string_view s) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char* escape = nullptr;
        switch (s[i]) {
            case '\\': escape = "\\\\"; break;
            case '"': escape = "\\\""; break;
            case '\n': escape = "\\\\n"; break;
            case '\r': escape = "\\\\r"; break;
            default: break;
        }
        if (escape == nullptr) continue;
        append_run(out, s, run, i);
        out += escape;
        run = i + 1;
    }
    append_run(out, s, run, s.size());
}

void append_javascript_comment(std::string& out, std::string_view s) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char* escape = nullptr;
        std::size_t length = 1;
        switch (s[i]) {
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case '@':
                if (begins_environment_word(s, i)) escape = "\\u0040";
                break;
            case '\xE2':
                // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
                if (s.substr(i, 3) == "\xE2\x80\xA8") escape = "\\u2028", length = 3;
                else if (s.substr(i, 3) == "\xE2\x80\xA9") escape = "\\u2029", length = 3;
                break;
            default: break;
        }
        if (escape == nullptr) continue;
        append_run(out, s, run, i);
        out += escape;
        run = i + length;
        i += length - 1;
    }
    append_run(out, s, run, s.size());
}

void append_python_comment(std::string& out, std::string_view s) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char* escape = nullptr;
        switch (s[i]) {
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case ':':
                if (follows_coding(s, i)) escape = "\\x3a";
                break;
            case '=':
                if (follows_coding(s, i)) escape = "\\x3d";
                break;
            default: break;
        }
        if (escape == nullptr) continue;
        append_run(out, s, run, i);
        out += escape;
        run = i + 1;
    }
    append_run(out, s, run, s.size());
}

}  // namespace tolvane::contracts
