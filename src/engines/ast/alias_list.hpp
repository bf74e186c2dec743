// The names under which one file binds each configured SDK, in the order they were bound.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tolvane::ast {

// A name the file binds to an SDK, and that SDK's name as configured.
struct SdkAlias {
    std::string alias;
    std::string sdk;
    bool operator==(const SdkAlias&) const = default;
};

// Keeps insertion order and never holds the same {alias, sdk} pair twice; one alias may
// stand with several SDKs.
class alias_list {
public:
    const std::vector<SdkAlias>& entries() const noexcept { return m_entries; }
    bool empty() const noexcept { return m_entries.empty(); }

    // Appends {alias, sdk} when the alias is an identifier and the pair is new.
    void record_alias(std::string_view alias, std::string_view sdk);

private:
    std::vector<SdkAlias> m_entries;
    // "alias NUL sdk" of every entry: an alias, being an identifier, holds no NUL, so
    // the key is unambiguous, and a file binding thousands of names stays linear.
    std::unordered_set<std::string> m_keys;
};

// The three binding forms of one (non-comment) trimmed line, tried for one SDK name and
// its class name in this order: construction ("const c = new Sdk(...)"), require
// ("const c = require('sdk')") and Python import ("import sdk as c").
void collect_aliases(std::string_view trimmed, std::string_view sdk, std::string_view class_name,
                     bool sdk_is_identifier, alias_list& aliases);

}  // namespace tolvane::ast
