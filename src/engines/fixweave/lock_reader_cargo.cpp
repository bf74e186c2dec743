// Cargo.lock and Cargo.toml, scanned as lines: the pinned and the declared version.
#include <string>

#include "engines/fixweave/lock_readers.hpp"
#include "engines/fixweave/lock_text_rules.hpp"
#include "text/quotes.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

std::optional<std::string_view> resolve_cargo_lock(lock_lines lines, std::string_view package_name) {
    const std::string name_line = std::string("name = \"").append(package_name).append("\"");
    bool in_package = false;
    for (const std::string_view line : lines) {
        const std::string_view t = text::trim(line);
        std::string_view rest;
        if (t == "[[package]]") {
            in_package = false;
        } else if (t == name_line) {
            // Another package's name line leaves the flag as it is: only [[package]] clears it.
            in_package = true;
        } else if (in_package && after_prefix(t, "version = ", rest)) {
            return text::trim_double_quotes(text::trim(rest));
        }
    }
    return std::nullopt;
}

// What stands between the line's first and second '=', trimmed, without surrounding
// double quotes: an inline table gives "{ version", a trailing comment stays.
std::optional<std::string_view> cargo_declared_version(lock_lines lines, std::string_view package_name) {
    const std::string key = std::string(package_name).append(" =");
    for (const std::string_view line : lines) {
        const std::string_view t = text::trim(line);
        if (!t.starts_with(key)) continue;
        std::string_view second = t.substr(t.find('=') + 1);
        second = cut_at(second, '=');
        return text::trim_double_quotes(text::trim(second));
    }
    return std::nullopt;
}

}  // namespace tolvane::fixweave
