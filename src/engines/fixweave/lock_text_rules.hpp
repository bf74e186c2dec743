// The small text rules the manifest and lock-file readers share: range prefixes, cuts
// (quote trimming is text/quotes.hpp).
#pragma once

#include <string_view>

namespace tolvane::fixweave {

// Every leading '^' removed, then every leading '~' of what remains: "^~1.2" gives
// "1.2", "~^1.2" gives "^1.2". Nothing else changes.
std::string_view strip_range_prefix(std::string_view s) noexcept;

// The part before the first `c`, or the whole text when there is none.
std::string_view cut_at(std::string_view s, char c) noexcept;

// The rest of `s` after `prefix` when `s` begins with it.
bool after_prefix(std::string_view s, std::string_view prefix, std::string_view& rest) noexcept;

}  // namespace tolvane::fixweave
