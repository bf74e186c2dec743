// The five built-in provider rows.
#include "engines/inventory/provider_catalogue.hpp"

namespace tolvane::inventory {

namespace detail {

// Copies each view into an owned string, so the row no longer depends on what the views pointed
// at.
std::vector<std::string> copies(const std::vector<std::string_view>& texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace detail

ProviderInfo provider_info_new(std::string_view name, const std::vector<std::string_view>& sdk_names,
                               std::string_view api_host, const std::vector<std::string_view>& method_patterns,
                               std::string_view latest_version, std::string_view deprecation_deadline,
                               std::string_view migration_guide_url) {
    // Members are filled by position in ProviderInfo's declaration order. The single host becomes
    // a one-element api_base_urls, and swapping two string arguments would misplace them with no
    // error.
    return ProviderInfo{
        std::string(name),
        detail::copies(sdk_names),
        {std::string(api_host)},
        detail::copies(method_patterns),
        std::string(latest_version),
        std::string(deprecation_deadline),
        std::string(migration_guide_url),
    };
}

// The reserve matches the five rows pushed below. Their order is the order take_inventory scans
// them and the order report.dependencies keeps.
std::vector<ProviderInfo> builtin_providers() {
    std::vector<ProviderInfo> rows;
    rows.reserve(5);
    rows.push_back(provider_info_new("Stripe", {"stripe", "@stripe/stripe-node"}, "api.stripe.com",
                                     {"charges.create", "paymentIntents.create", "customers.create", "refunds.create"},
                                     "2026-02-15", "", "https://docs.stripe.com/upgrades"));
    rows.push_back(
        provider_info_new("OpenAI", {"openai", "@openai/openai"}, "api.openai.com",
                          {"chat.completions.create", "responses.create", "completions.create", "embeddings.create"},
                          "v2", "", "https://platform.openai.com/docs/deprecations"));
    rows.push_back(provider_info_new("Anthropic", {"anthropic", "@anthropic-ai/sdk"}, "api.anthropic.com",
                                     {"messages.create", "completions.create"}, "2024-10-22", "",
                                     "https://docs.anthropic.com/en/api/versioning"));
    // This is the only row with a deprecation deadline, so dependency_status marks only this
    // provider Deprecated and every other row Behind.
    rows.push_back(provider_info_new("Twilio", {"twilio"}, "api.twilio.com", {"messages.create", "calls.create"}, "5.x",
                                     "2026-04-28", "https://www.twilio.com/docs/libraries/node/usage-guide"));
    // The only row with an empty method-pattern list, so its ScanConfig carries no method
    // patterns.
    rows.push_back(provider_info_new("GitHub", {"@octokit/rest", "octokit", "PyGithub"}, "api.github.com", {},
                                     "2022-11-28", "",
                                     "https://docs.github.com/en/rest/about-the-rest-api/api-versions"));
    // A fresh vector is built on every call, so callers may change what they receive without
    // affecting later calls.
    return rows;
}

}  // namespace tolvane::inventory
