// Builds the Seatbelt profile text: header, path rules in a fixed order, network block.
#include "sandbox/profile_builder.hpp"

#include <optional>

#include "sandbox/profile_rules.hpp"
#include "text/unicode.hpp"

namespace tolvane::sandbox {

namespace {

constexpr std::string_view header_lines[] = {
    "(version 1)",
    "(deny default)",
    "(allow process-exec*)",
    "(allow process-fork)",
    "(allow process-info*)",
    "(allow sysctl-read)",
    "(allow ipc-posix-shm*)",
    "(allow mach-lookup)",
    "(allow mach-per-user-lookup)",
    "(allow mach-task-name)",
    "(allow file-read* (literal \"/\"))",
};

constexpr const char* system_read_paths[] = {
    "/usr", "/bin", "/sbin", "/etc", "/opt", "/System", "/Library", "/nix", "/private", "/var",
};

constexpr const char* temporary_paths[] = {"/tmp", "/var/tmp", "/private/tmp", "/private/var/tmp"};

constexpr const char* device_path = "/dev";

// Credentials, keys, shell configuration and history, browser data and tool
// configuration, relative to the home directory.
constexpr std::string_view home_deny_entries[] = {
    ".ssh",
    ".aws",
    ".azure",
    ".gcloud",
    ".config/gcloud",
    ".docker/config.json",
    ".git-credentials",
    ".gitconfig",
    ".gnupg",
    ".bash_history",
    ".zsh_history",
    ".zshrc",
    ".bashrc",
    ".bash_profile",
    ".config",
    "Library/Application Support/Google",
    "Library/Application Support/Firefox",
    "Library/Application Support/BraveSoftware",
    "Library/Application Support/Chromium",
    "Library/Keychains",
    ".npmrc",
    ".yarnrc",
    ".yarnrc.yml",
    ".pypirc",
    ".kube",
    ".netrc",
};

// Only local TCP, and the socket of the name-resolution service.
constexpr std::string_view blocked_network_lines[] = {
    "(deny network*)",
    "(allow network-outbound (remote tcp \"localhost:*\"))",
    "(allow network-inbound (local tcp \"localhost:*\"))",
    "(allow network-bind (local tcp \"localhost:*\"))",
    "(allow network-outbound (path \"/private/var/run/mDNSResponder\"))",
    "(allow network-outbound (path \"/var/run/mDNSResponder\"))",
};

constexpr std::string_view open_network_lines[] = {
    "(allow network*)",
    "(allow system-socket)",
};

template <std::size_t N>
void push_lines(std::string& profile, const std::string_view (&lines)[N]) {
    for (const std::string_view line : lines) {
        profile += line;
        profile += '\n';
    }
}

void push_worktree_rules(std::string& profile, const sandbox_host& host, std::string_view worktree_path) {
    // The text as given (not trimmed, not made absolute), then the canonical form when
    // that reads differently, so the tree is reachable under both names.
    push_read_write_rule(profile, worktree_path);
    const std::optional<std::string> canonical = host.canonicalize(std::string(worktree_path));
    if (!canonical) return;
    const std::string canonical_text = text::replace_invalid_utf8(*canonical);
    if (canonical_text != worktree_path) push_read_write_rule(profile, canonical_text);
}

void push_home_deny_rules(std::string& profile, const sandbox_host& host) {
    // An unset HOME, or one that is not text, leaves the list out; an empty one is
    // joined like any other and gives paths such as /.ssh.
    const std::optional<std::string> home = host.environment_variable("HOME");
    if (!home || !text::is_valid_utf8(*home)) return;
    std::string path;
    for (const std::string_view entry : home_deny_entries) {
        path.assign(*home);
        path += '/';
        path += entry;
        if (host.exists(path)) push_deny_rules(profile, path);
    }
}

}  // namespace

std::string build_profile(const sandbox_host& host, std::string_view worktree_path, bool block_network) {
    std::string profile;
    profile.reserve(4096);
    push_lines(profile, header_lines);
    push_worktree_rules(profile, host, worktree_path);
    for (const char* path : system_read_paths) {
        if (host.exists(path)) push_read_rule(profile, path);
    }
    for (const char* path : temporary_paths) {
        if (host.exists(path)) push_read_write_rule(profile, path);
    }
    if (host.exists(device_path)) push_read_write_rule(profile, device_path);
    push_home_deny_rules(profile, host);
    if (block_network) {
        push_lines(profile, blocked_network_lines);
    } else {
        push_lines(profile, open_network_lines);
    }
    return profile;
}

}  // namespace tolvane::sandbox
