// Spells a pattern for RE2 so that its classes mean what our rewrite rules expect.
#include "engines/rewriter/pattern_syntax.hpp"

namespace tolvane::rewriter {

namespace {

// The White_Space property of Unicode 15.0, as ranges of an RE2 class.
constexpr std::string_view white_space_ranges =
    "\\t-\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}";

}  // namespace

std::string engine_pattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 4 * white_space_ranges.size());
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            if (next == 's') {
                if (in_class) {
                    out += white_space_ranges;
                } else {
                    out += '[';
                    out += white_space_ranges;
                    out += ']';
                }
            } else {
                out += c;
                out += next;
            }
            continue;
        }
        if (!in_class && c == '[') {
            in_class = true;
            out += c;
            // A `]` or `^]` right after the opening bracket belongs to the class.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
            continue;
        }
        if (in_class && c == ']') in_class = false;
        out += c;
    }
    return out;
}

}  // namespace tolvane::rewriter
