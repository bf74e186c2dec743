// The built-in catalogue of SDK providers: packages, API host, method patterns, versions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::inventory {

struct ProviderInfo {
    std::string name;
    std::vector<std::string> sdk_names;        // npm and Python package names alike
    std::vector<std::string> api_base_urls;    // exactly one: the public API host name
    std::vector<std::string> method_patterns;  // SDK method paths as written in calls
    std::string latest_version;                // in the provider's own style
    std::string deprecation_deadline;          // ISO 8601 date, or empty when none
    std::string migration_guide_url;
    bool operator==(const ProviderInfo&) const = default;
};

// A row from copies of the texts; the one API host becomes the only base URL.
ProviderInfo provider_info_new(std::string_view name, const std::vector<std::string_view>& sdk_names,
                               std::string_view api_host, const std::vector<std::string_view>& method_patterns,
                               std::string_view latest_version, std::string_view deprecation_deadline,
                               std::string_view migration_guide_url);

// Stripe, OpenAI, Anthropic, Twilio and GitHub, in this order; a new list on every call.
std::vector<ProviderInfo> builtin_providers();

}  // namespace tolvane::inventory
