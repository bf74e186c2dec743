// Class, test and type names of the generated pytest file.
#include "contracts/contract_names.hpp"

#include "text/unicode.hpp"

namespace tolvane::contracts {

namespace {

bool is_ascii_alphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Appends the characters of s that are "_" or alphanumeric, with "/" turned into "_"
// when slash_to_underscore is set.
void append_kept(std::string& out, std::string_view s, bool slash_to_underscore) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == '_' || is_ascii_alphanumeric(c)) out.push_back(c);
            else if (c == '/' && slash_to_underscore) out.push_back('_');
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (is_name_character(text::decode_utf8(s, i))) out.append(s.substr(start, i - start));
    }
}

}  // namespace

bool is_name_character(char32_t c) { return text::is_alphanumeric(c); }

void append_class_name(std::string& out, std::string_view method, std::string_view endpoint) {
    out += "Test";
    append_kept(out, text::to_upper_first(method), false);
    append_kept(out, endpoint, true);
}

void append_test_name(std::string& out, std::string_view message) {
    out += "test_";
    std::string replaced;
    replaced.reserve(message.size());
    bool ascii = true;
    std::size_t i = 0;
    while (i < message.size()) {
        const char c = message[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c >= 'A' && c <= 'Z') replaced.push_back(static_cast<char>(c + ('a' - 'A')));
            else replaced.push_back(is_ascii_alphanumeric(c) ? c : '_');
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (is_name_character(text::decode_utf8(message, i))) {
            replaced.append(message.substr(start, i - start));
            ascii = false;
        } else {
            replaced.push_back('_');
        }
    }
    // ASCII letters were lower-cased on the way; other letters need the full mapping,
    // which also sees the final-sigma context of the replaced text.
    if (ascii) out += replaced;
    else out += text::to_lower(replaced);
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
