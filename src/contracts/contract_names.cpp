// Class, test and type names of the generated pytest file.
#include "contracts/contract_names.hpp"

#include <algorithm>
#include <array>

#include "text/ascii.hpp"
#include "text/python_names.hpp"
#include "text/unicode.hpp"

namespace tolvane::contracts {

namespace {

// Appends the characters of s that are "_" or alphanumeric and may stand in a Python
// name, with "/" turned into "_" when slash_to_underscore is set. Returns whether a
// character beyond ASCII was kept.
bool append_kept(std::string& out, std::string_view s, bool slash_to_underscore) {
    // ASCII runs are written straight into place; the string is cut to what was kept.
    const std::size_t start = out.size();
    out.resize(start + s.size());
    char* to = out.data() + start;
    const char* from = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool beyond_ascii = false;
    while (i < n) {
        const char c = from[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == '_' || text::is_ascii_alphanumeric(c))
                *to++ = c;
            else if (c == '/' && slash_to_underscore)
                *to++ = '_';
            ++i;
            continue;
        }
        std::size_t next = i;
        const char32_t decoded = text::decode_utf8(s, next);
        if (is_name_character(decoded) && text::is_python_name_character(decoded)) {
            to = std::copy(from + i, from + next, to);
            beyond_ascii = true;
        }
        i = next;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return beyond_ascii;
}

// An ASCII character of a test name: letters lower-cased, digits kept, all else "_".
constexpr std::array<char, 128> ascii_name_map = [] {
    std::array<char, 128> map{};
    for (std::size_t c = 0; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        if (ch >= 'A' && ch <= 'Z')
            map[c] = static_cast<char>(ch + ('a' - 'A'));
        else
            map[c] = text::is_ascii_alphanumeric(ch) ? ch : '_';
    }
    return map;
}();

// Appends the characters of s, each one beyond ASCII that may not stand in a Python name
// turned into "_", then puts the combining marks of what it appended into canonical order.
void append_python_name(std::string& out, std::string_view s) {
    const std::size_t start = out.size();
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            out += s[i++];
            continue;
        }
        const std::size_t first = i;
        if (text::is_python_name_character(text::decode_utf8(s, i)))
            out.append(s, first, i - first);
        else
            out += '_';
    }
    text::order_python_name_marks(out, start);
}

}  // namespace

bool is_name_character(char32_t c) { return text::is_alphanumeric(c); }

void append_class_name(std::string& out, std::string_view method, std::string_view endpoint) {
    out += "Test";
    const std::size_t start = out.size();
    const bool beyond_ascii = append_kept(out, text::to_upper_first(method), false);
    if (append_kept(out, endpoint, true) || beyond_ascii) text::order_python_name_marks(out, start);
}

void append_test_name(std::string& out, std::string_view message) {
    out += "test_";
    const std::size_t start = out.size();
    // ASCII, the common case, maps one byte to one byte straight into place.
    out.resize(start + message.size());
    char* to = out.data() + start;
    const char* from = message.data();
    const std::size_t n = message.size();
    // (The ASCII loop's index is its own: the one that decode_utf8 advances lives in
    // memory, and every store through `to` would reload it.)
    std::size_t ascii = 0;
    for (; ascii < n; ++ascii) {
        const unsigned char c = static_cast<unsigned char>(from[ascii]);
        if (c >= 0x80) break;
        to[ascii] = ascii_name_map[c];
    }
    if (ascii == n) return;
    std::size_t i = ascii;
    out.resize(start + i);
    while (i < message.size()) {
        const char c = message[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(ascii_name_map[static_cast<unsigned char>(c)]);
            ++i;
            continue;
        }
        const std::size_t first = i;
        if (is_name_character(text::decode_utf8(message, i)))
            out.append(message.substr(first, i - first));
        else
            out.push_back('_');
    }
    // ASCII letters were lower-cased on the way; the others need the full mapping,
    // which also sees the final-sigma context of the replaced text. What the mapping
    // gives must still be fit for a Python name.
    const std::string lowered = text::to_lower(std::string_view(out).substr(start));
    out.resize(start);
    append_python_name(out, lowered);
}

std::string_view python_type_name(std::string_view type) {
    if (type == "string") return "str";
    if (type == "integer") return "int";
    if (type == "number") return "(int, float)";
    if (type == "boolean") return "bool";
    if (type == "array") return "list";
    if (type == "object") return "dict";
    return "object";
}

}  // namespace tolvane::contracts
