// Textual tests the call-site rules apply to one line: comments, imports, identifiers, class names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::ast {

// Whether the trimmed line starts with "//", "#", "/*" or "*".
bool is_comment_line(std::string_view trimmed);

// The seven import texts formed with one SDK name ("from 'sdk'", "require(\"sdk\"",
// "import sdk", "from sdk import", ...), built once per scan rather than per line.
class import_texts {
public:
    explicit import_texts(std::string_view sdk);
    // Whether the trimmed line holds at least one of the texts.
    bool occur_in(std::string_view trimmed) const;

private:
    std::string m_sdk;
    std::string m_texts[7];
};

// Whether the trimmed line is an import line for `sdk` (one of its import texts occurs).
bool is_import_line(std::string_view trimmed, std::string_view sdk);

// The class name a package name suggests: the part after the last "/", without
// leading "@", up to the first "-", first character upper-cased (full mapping).
// Empty when nothing is left ("pkg/").
std::string sdk_class_name(std::string_view sdk);

// The part of the name the class name is made from: after the last "/", without
// leading "@", up to the first "-".
std::string_view sdk_class_stem(std::string_view sdk);

// Whether the character may stand inside an identifier after its first character:
// Unicode alphanumeric (Alphabetic, Nd, Nl, No), "_" or "$".
bool is_identifier_continue(char32_t c);

// Whether `text` (valid UTF-8) is a non-empty identifier: an ASCII letter, "_", "$"
// or an Alphabetic character first, then identifier characters.
bool is_identifier(std::string_view text);

// The length in bytes of the longest run of identifier characters at the start of
// `text` (valid UTF-8).
std::size_t identifier_run_length(std::string_view text);

}  // namespace tolvane::ast
