// pnpm-lock.yaml, scanned as lines: package keys first, then importer blocks.
#include <string>

#include "engines/fixweave/lock_readers.hpp"
#include "engines/fixweave/lock_text_rules.hpp"
#include "text/ascii.hpp"
#include "text/quotes.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

namespace {

// A version written with its peer suffix, "1.2.3(peer@4)" or "1.2.3_peer@4", cut to "1.2.3".
std::string_view without_peer_suffix(std::string_view s) noexcept { return text::trim(cut_at(cut_at(s, '('), '_')); }

// Lines such as "/name@1.2.3:", "'name@1.2.3':" (package keys) and "name: 1.2.3".
std::optional<std::string_view> key_line_version(lock_lines lines, std::string_view package_name) {
    const std::string slash_key = std::string("/").append(package_name).append("@");
    const std::string quoted_key = std::string("'").append(package_name).append("@");
    const std::string plain_key = std::string(package_name).append(":");
    for (const std::string_view line : lines) {
        const std::string_view t = text::trim(line);
        std::string_view rest;
        if (after_prefix(t, slash_key, rest) || after_prefix(t, quoted_key, rest)) {
            while (!rest.empty() && rest.back() == ':') rest.remove_suffix(1);
            const std::string_view version = without_peer_suffix(text::trim_quote_chars(rest));
            if (!version.empty()) return version;
        }
        if (after_prefix(t, plain_key, rest)) {
            // Taken whole: an underscore peer suffix stays on a version found this way.
            const std::string_view version = text::trim_quote_chars(text::trim(rest));
            if (!version.empty() && text::is_ascii_digit(version.front())) return version;
        }
    }
    return std::nullopt;
}

// A "name:" block whose indented "version:" line holds the version.
std::optional<std::string_view> block_version(lock_lines lines, std::string_view package_name) {
    const std::string plain_header = std::string(package_name).append(":");
    const std::string quoted_header = std::string("'").append(package_name).append("':");
    bool in_block = false;
    for (const std::string_view line : lines) {
        const std::string_view t = text::trim(line);
        if (t.starts_with(plain_header) || t.starts_with(quoted_header)) {
            in_block = true;
            continue;
        }
        if (!in_block) continue;
        std::string_view rest;
        if (after_prefix(t, "version:", rest)) return without_peer_suffix(text::trim_quote_chars(text::trim(rest)));
        in_block = !line.empty() && (line.front() == ' ' || line.front() == '\t');
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> resolve_pnpm_lock(lock_lines lines, std::string_view package_name) {
    if (auto found = key_line_version(lines, package_name)) return found;
    return block_version(lines, package_name);
}

}  // namespace tolvane::fixweave
