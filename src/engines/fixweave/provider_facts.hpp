// What the graph and the audit know of a built-in provider by its name alone.
#pragma once

#include <string_view>

namespace tolvane::fixweave {

// The migration of a provider with no known breaking change.
inline constexpr std::string_view generic_migration = "Upstream SDK version alignment";

// A provider known by name: the breaking change that puts it at risk and the migration
// that repairs it, or a watch.
struct provider_facts {
    std::string_view name;             // compared ignoring ASCII case
    std::string_view breaking_change;  // empty when none is known
    std::string_view migration;        // the description of its migration node
    bool watched = false;              // on the watch list even without a deadline

    // At risk in the audit, and its migration ready to merge.
    bool is_auto_repairable() const noexcept { return !breaking_change.empty(); }
};

inline constexpr provider_facts known_providers[] = {
    {"stripe", "charges.create.amount integer-to-string type coercion (v13+/v22+ breaking drift)",
     "Convert integer charge amounts to string coercion for Stripe v13+/v22+ compatibility"},
    {"openai", "createChatCompletion deprecated; chat.completions.create migration required (v4+ SDK)",
     "Migrate createChatCompletion to chat.completions.create for OpenAI v4+ SDK"},
    {"twilio", "", generic_migration, true},
};

// The row whose name equals `name` ignoring ASCII case; nullptr when none does.
const provider_facts* find_provider_facts(std::string_view name);

}  // namespace tolvane::fixweave
