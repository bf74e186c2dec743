// Spells a pattern for RE2 so that its classes mean what our rewrite rules expect.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::rewriter {

// The pattern with every `\s` spelt as the explicit class of the White_Space code
// points (line feed and carriage return among them). RE2's own `\s` holds only ASCII
// blanks, and our rules must treat U+00A0, U+2028, U+3000 and the rest as white space
// too. Every other escape is copied as it is; inside a bracketed class `\s` becomes the
// class's ranges without brackets of their own.
std::string engine_pattern(std::string_view pattern);

}  // namespace tolvane::rewriter
