// Recording aliases and recognising the three forms that bind them.
#include "engines/ast/alias_list.hpp"

#include "engines/ast/line_predicates.hpp"
#include "text/unicode.hpp"

namespace tolvane::ast {

namespace detail {

// A declaration split at its first "=": what stands before it, and what follows with
// its leading white space removed. False when the line is no declaration.
bool split_declaration(std::string_view trimmed, std::string_view& left, std::string_view& right) {
    std::string_view rest;
    if (trimmed.starts_with("const ")) {
        rest = trimmed.substr(6);
    } else if (trimmed.starts_with("let ")) {
        rest = trimmed.substr(4);
    } else if (trimmed.starts_with("var ")) {
        rest = trimmed.substr(4);
    } else {
        return false;
    }
    // Only the first "=" splits, so in "const { a, b } = x" the left side is the whole pattern;
    // record_alias later drops it because it is no identifier.
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos) return false;
    left = rest.substr(0, equals);
    // Leading white space is removed so that "new " and "require(" can be tested at the very start
    // of the right side.
    right = text::trim_start(rest.substr(equals + 1));
    return true;
}

bool is_construction(std::string_view right, std::string_view class_name) {
    if (!right.starts_with("new ")) return false;
    const std::string_view after = right.substr(4);
    // The whole identifier run must equal the class name: with class "Sdk", "new SdkClient()"
    // yields the run "SdkClient" and is no match.
    return after.substr(0, identifier_run_length(after)) == class_name;
}

// Either quote may close the name, whichever one opened it.
bool is_require(std::string_view right, std::string_view sdk) {
    if (!right.starts_with("require('") && !right.starts_with("require(\"")) return false;
    // Both opening forms are nine bytes long, so one offset serves either quote.
    const std::string_view after = right.substr(9);
    // The name must be followed by a closing quote: with sdk "sdk", "require('sdk-extra')" fails
    // because the next byte is "-".
    if (!after.starts_with(sdk) || after.size() == sdk.size()) return false;
    const char closing = after[sdk.size()];
    return closing == '\'' || closing == '"';
}

}  // namespace detail

void alias_list::record_alias(std::string_view alias, std::string_view sdk) {
    if (!is_identifier(alias)) return;
    std::string key;
    key.reserve(alias.size() + 1 + sdk.size());
    key.append(alias).push_back('\0');
    key.append(sdk);
    // A repeated pair returns here, so the first binding keeps its place in entries.
    if (!m_keys.insert(std::move(key)).second) return;
    m_entries.push_back(SdkAlias{std::string(alias), std::string(sdk)});
}

void collect_aliases(std::string_view trimmed, std::string_view sdk, std::string_view class_name,
                     bool sdk_is_identifier, alias_list& aliases) {
    std::string_view left;
    std::string_view right;
    if (detail::split_declaration(trimmed, left, right)) {
        if (detail::is_construction(right, class_name)) aliases.record_alias(text::trim(left), sdk);
        if (detail::is_require(right, sdk)) aliases.record_alias(text::trim(left), sdk);
    }
    if (sdk_is_identifier && trimmed.starts_with("import ")) {
        const std::string_view rest = trimmed.substr(7);
        const auto as = rest.find(" as ");
        // For "import sdk as c", rest is "sdk as c"; the part before the first " as " must equal
        // the SDK name, and "c" is recorded.
        if (as != std::string_view::npos && text::trim(rest.substr(0, as)) == sdk) {
            aliases.record_alias(text::trim(rest.substr(as + 4)), sdk);
        }
    }
}

}  // namespace tolvane::ast
