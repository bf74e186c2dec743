// Range-prefix stripping and cutting, all on views of the input.
#include "engines/fixweave/lock_text_rules.hpp"

namespace tolvane::fixweave {

std::string_view strip_range_prefix(std::string_view s) noexcept {
    while (!s.empty() && s.front() == '^') s.remove_prefix(1);
    while (!s.empty() && s.front() == '~') s.remove_prefix(1);
    return s;
}

std::string_view cut_at(std::string_view s, char c) noexcept {
    const auto at = s.find(c);
    // The result is a view into `s`, so it lives only as long as the text `s` refers to.
    return at == std::string_view::npos ? s : s.substr(0, at);
}

bool after_prefix(std::string_view s, std::string_view prefix, std::string_view& rest) noexcept {
    // On false `rest` is left untouched, so callers read it only after a true return.
    if (!s.starts_with(prefix)) return false;
    rest = s.substr(prefix.size());
    return true;
}

}  // namespace tolvane::fixweave
