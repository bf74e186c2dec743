// What the lock-file harnesses share: the text's lines given to one reader for a few
// package names, and the check that every version found lies inside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engines/fixweave/lock_readers.hpp"
#include "text/unicode.hpp"

namespace lock_fuzz {

using reader = std::optional<std::string_view> (*)(tolvane::fixweave::lock_lines, std::string_view);

// Plain, scoped and empty names, and the names the seeds use.
constexpr std::string_view package_names[] = {"openai", "@octokit/rest", "stripe", "async-openai", "a", ""};

// The readers get validated text in the module; raw bytes are given here as well, to
// show that they stay inside whatever they are handed.
inline int run(reader read, const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = tolvane::text::split_lines(text);
    for (const std::string_view name : package_names) {
        const std::optional<std::string_view> found = read(lines, name);
        if (!found || found->empty()) continue;
        if (found->data() < text.data() || found->data() + found->size() > text.data() + text.size()) __builtin_trap();
    }
    return 0;
}

}  // namespace lock_fuzz
