// Characters that every supported Python reads as themselves in an identifier.
#pragma once

#include <cstddef>
#include <string>

namespace tolvane::text {

// Whether c may stand after the first character of an identifier in every Python from
// 3.9 on and keeps its identity there: XID_Continue, assigned in Unicode 13.0 or
// earlier, and unchanged by NFKC (which Python applies to every identifier it reads).
bool is_python_name_character(char32_t c);

// Puts every run of combining marks in name[from..] into canonical order (stable by
// combining class), as NFKC would. A name made only of is_python_name_character
// characters is then its own NFKC form, so Python reads it byte for byte as written and
// two such names are one name exactly when their bytes are equal.
void order_python_name_marks(std::string& name, std::size_t from);

}  // namespace tolvane::text
