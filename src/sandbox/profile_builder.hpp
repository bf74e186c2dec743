// The Seatbelt profile for one working tree, built over a sandbox host.
#pragma once

#include <string>
#include <string_view>

#include "sandbox/sandbox_host.hpp"

namespace tolvane::sandbox {

// The whole profile text, every line ending with a line feed: the fixed header; a
// read-write pair for the worktree text and, when it differs, for its canonical form;
// read rules for the system directories, read-write pairs for the temporary
// directories and /dev, each only when it exists; deny rules for the credential and
// configuration files under HOME that exist; then the network block. Paths the host
// cannot resolve or find only leave their rules out. The text may hold a NUL byte,
// carried in from the worktree path; applying it refuses that.
std::string build_profile(const sandbox_host& host, std::string_view worktree_path, bool block_network);

}  // namespace tolvane::sandbox
