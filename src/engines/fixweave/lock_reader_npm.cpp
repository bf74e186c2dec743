// package-lock.json: the version of a package in the "packages" or the older "dependencies" map.
#include <string>

#include "engines/fixweave/lock_readers.hpp"

namespace tolvane::fixweave {

namespace {

// A null parent and a key whose value is not an object both give null, so the calls can be nested:
// a document without "packages" makes the outer call null, and string_version then answers
// nothing.
const json::value* member_object(const json::value* parent, std::string_view key) noexcept {
    if (parent == nullptr) return nullptr;
    const json::value* found = parent->find(key);
    return found != nullptr && found->is_object() ? found : nullptr;
}

std::optional<std::string_view> string_version(const json::value* entry) noexcept {
    // A version stored as a number or any other non-string value counts as absent, the same as a
    // missing one.
    if (entry == nullptr) return std::nullopt;
    const json::value* version = entry->find("version");
    if (version == nullptr || !version->is_string()) return std::nullopt;
    return std::string_view(version->as_string());
}

}  // namespace

std::optional<std::string_view> resolve_npm_lock(const json::value& document, std::string_view package_name) {
    const std::string installed_key = std::string("node_modules/").append(package_name);
    // For "lodash" the key is "node_modules/lodash"; only when that lookup yields no string
    // version is the "dependencies" map asked, under the bare name.
    if (auto found = string_version(member_object(member_object(&document, "packages"), installed_key))) return found;
    return string_version(member_object(member_object(&document, "dependencies"), package_name));
}

}  // namespace tolvane::fixweave
