// Applies the built profile through the host and words its failures.
#include "sandbox/sandbox_application.hpp"

#include <string>

#include "sandbox/profile_builder.hpp"

namespace tolvane::sandbox {

namespace {

failure application_failure(std::string_view reason) {
    std::string text = "Sandbox application failed: ";
    text += reason;
    return fail(std::move(text));
}

}  // namespace

outcome<confined> apply_sandbox(sandbox_host& host, std::string_view worktree_path, bool block_network) {
    const std::string profile = build_profile(host, worktree_path, block_network);
    // The platform reads the profile as a C string: a NUL would cut it short.
    if (profile.find('\0') != std::string::npos) return application_failure("Profile contains null byte");
    outcome<confined> applied = host.confine(profile);
    if (!applied.ok()) return application_failure(applied.message());
    return applied;
}

}  // namespace tolvane::sandbox
