// yarn.lock, scanned as lines: the entry whose header names the package, up to a blank line.
#include <string>

#include "engines/fixweave/lock_readers.hpp"
#include "engines/fixweave/lock_text_rules.hpp"
#include "text/quotes.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

namespace {

// The second whitespace field of `s`, if it has one.
std::optional<std::string_view> second_field(std::string_view s) {
    s = text::trim_start(s);
    // The first field ends at the first white space after it starts.
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t next = i;
        if (text::is_white_space(text::decode_utf8(s, next))) break;
        i = next;
    }
    const std::string_view after_first = text::trim_start(s.substr(i));
    if (after_first.empty()) return std::nullopt;
    std::size_t end = 0;
    while (end < after_first.size()) {
        std::size_t next = end;
        if (text::is_white_space(text::decode_utf8(after_first, next))) break;
        end = next;
    }
    return after_first.substr(0, end);
}

}  // namespace

std::optional<std::string_view> resolve_yarn_lock(lock_lines lines, std::string_view package_name) {
    const std::string quoted_header = std::string("\"").append(package_name).append("@");
    const std::string plain_header = std::string(package_name).append("@");
    bool in_entry = false;
    for (const std::string_view line : lines) {
        const std::string_view t = text::trim(line);
        if (t.starts_with(quoted_header) || t.starts_with(plain_header)) {
            if (t.ends_with(':')) {
                in_entry = true;
                continue;
            }
            // A header without its ':' opens nothing, but inside an entry it is an
            // ordinary line of that entry.
            if (!in_entry) continue;
        } else if (!in_entry) {
            continue;
        }
        if (t.starts_with("version ") || t.starts_with("version:")) {
            if (auto version = second_field(t)) return text::trim_quote_chars(*version);
        }
        in_entry = !t.empty();
    }
    return std::nullopt;
}

}  // namespace tolvane::fixweave
