// Names in the generated pytest file: class names, test method names, Python types.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::contracts {

// "Test", the method with its first character upper-cased, and the endpoint with "/"
// turned into "_"; of all that only "_" and alphanumeric characters are kept (so "{",
// "}", "-" and "." disappear). get /charges/{id} gives TestGet_charges_id. A character
// beyond ASCII stays only when every supported Python reads it as itself in a name
// (text::is_python_name_character), and combining marks end in canonical order, so
// that the name is its own NFKC form.
void append_class_name(std::string& out, std::string_view method, std::string_view endpoint);

// "test_" and the message with every character that is not alphanumeric turned into
// "_" (one for one), lower-cased; then every character beyond ASCII that may not stand
// in a Python name is turned into "_" too, and combining marks put into canonical
// order. Equal messages give equal names.
void append_test_name(std::string& out, std::string_view message);

// The Python type expression for an OpenAPI type name ("object" for an unknown one).
std::string_view python_type_name(std::string_view type);

// Whether the character counts as alphanumeric in generated names: Alphabetic, or a
// number of category Nd, Nl or No.
bool is_name_character(char32_t c);

}  // namespace tolvane::contracts
