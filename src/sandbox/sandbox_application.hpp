// sandbox_apply's work: build the working tree's profile and confine the process with it.
#pragma once

#include <string_view>

#include "common/outcome.hpp"
#include "sandbox/sandbox_host.hpp"

namespace tolvane::sandbox {

// Builds the profile and has the host confine the process with it, right away. Fails
// with "Sandbox application failed: " followed by "Profile contains null byte" (the
// worktree path held one; nothing is applied) or by the host's message; the process is
// then not confined by this call.
outcome<confined> apply_sandbox(sandbox_host& host, std::string_view worktree_path, bool block_network);

}  // namespace tolvane::sandbox
