// The receiver prefixes taken off a method pattern before it is looked up.
#pragma once

#include <array>
#include <string_view>

namespace tolvane::fixweave {

// Tried in this order; the first that begins the text is taken off.
inline constexpr auto CLIENT_PREFIXES = std::to_array<std::string_view>({
    "await stripe.",
    "await openai.",
    "await anthropic.",
    "await twilio.",
    "await octokit.",
    "await client.",
    "await this.stripe.",
    "await this.openai.",
    "await this.anthropic.",
    "await this.client.",
    "stripe.",
    "openai.",
    "anthropic.",
    "twilio.",
    "octokit.",
    "client.",
    "this.stripe.",
    "this.openai.",
    "this.anthropic.",
    "this.client.",
    "stripeClient.",
    "stripeApi.",
});
static_assert(CLIENT_PREFIXES.size() == 22, "22 receiver prefixes");

// The text without the first of CLIENT_PREFIXES that begins it (case-sensitive; at
// most one prefix comes off); the text unchanged when none does.
std::string_view strip_client_prefix(std::string_view text);

}  // namespace tolvane::fixweave
