// Textual tests the call-site rules apply to one line.
#include "engines/ast/line_predicates.hpp"

#include <array>
#include <utility>

#include "text/ascii.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace tolvane::ast {

// The test looks only at the prefix, so any trimmed line starting with "#" or "*" counts, such as
// "#include" or a line opening with "*".
bool is_comment_line(std::string_view trimmed) {
    return trimmed.starts_with("//") || trimmed.starts_with("#") || trimmed.starts_with("/*") ||
           trimmed.starts_with("*");
}

import_texts::import_texts(std::string_view sdk) : m_sdk(sdk) {
    // Prefix and suffix pairs placed around the SDK name. For the name pkg they give texts from
    // "from 'pkg'" to "from pkg.", the last matching an import from a submodule.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> forms{{
        {"from '", "'"},
        {"from \"", "\""},
        {"require('", "'"},
        {"require(\"", "\""},
        {"import ", ""},
        {"from ", " import"},
        {"from ", "."},
    }};
    // Entry i of m_texts comes from entry i of forms, so the seven strings declared in the header
    // must match this array's size.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        m_texts[i].append(forms[i].first).append(sdk).append(forms[i].second);
    }
}

bool import_texts::occur_in(std::string_view trimmed) const {
    // Every import text holds the name itself, so a line without it is settled at once.
    if (!text::contains(trimmed, m_sdk)) return false;
    // Stops at the first text found, so a line that holds several texts costs one hit.
    for (const auto& text : m_texts) {
        if (text::contains(trimmed, text)) return true;
    }
    return false;
}

bool is_import_line(std::string_view trimmed, std::string_view sdk) { return import_texts(sdk).occur_in(trimmed); }

// The result is a view into `sdk`, so the caller's string must outlive it. For "@scope/my-lib",
// the text after the last "/" is "my-lib", and cutting at the first "-" leaves "my". "@pkg" has no
// slash and becomes "pkg".
std::string_view sdk_class_stem(std::string_view sdk) {
    std::string_view part = sdk;
    if (const auto slash = part.rfind('/'); slash != std::string_view::npos) part.remove_prefix(slash + 1);
    while (part.starts_with('@')) part.remove_prefix(1);
    if (const auto dash = part.find('-'); dash != std::string_view::npos) part = part.substr(0, dash);
    return part;
}

// For "@scope/my-lib" the stem "my" becomes "My".
std::string sdk_class_name(std::string_view sdk) { return text::to_upper_first(sdk_class_stem(sdk)); }

// ASCII code points take the byte test plus "$". Anything else goes to the Unicode alphanumeric
// test.
bool is_identifier_continue(char32_t c) {
    if (c < 0x80) return text::is_ascii_word(c) || c == '$';
    return text::is_alphanumeric(c);
}

bool is_identifier(std::string_view text) {
    if (text.empty()) return false;
    std::size_t i = 0;
    const char32_t first = text::decode_utf8(text, i);
    const bool first_ok =
        first < 0x80 ? text::is_ascii_letter(first) || first == '_' || first == '$' : text::is_alphabetic(first);
    if (!first_ok) return false;
    // The first character's bytes plus the identifier run after them must cover the whole text.
    // "$x1" gives 1 + 2 = 3, which is true. "a-b" stops the run at "-", so 1 + 0 ≠ 3, which is
    // false.
    return i + identifier_run_length(text.substr(i)) == text.size();
}

std::size_t identifier_run_length(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end;
        // decode_utf8 moves `next` past a whole character, so `end` always falls on a character
        // boundary.
        if (!is_identifier_continue(text::decode_utf8(text, next))) break;
        end = next;
    }
    return end;
}

}  // namespace tolvane::ast
