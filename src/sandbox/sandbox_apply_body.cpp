// The body of sandbox_apply: confine the calling process to one working tree.
#include "module/bodies.hpp"
#include "sandbox/sandbox_application.hpp"

namespace tolvane::bodies {

outcome<true_result> sandbox_apply(std::string_view worktree_path, bool block_network) {
    sandbox::system_sandbox_host host;
    outcome<sandbox::confined> applied = sandbox::apply_sandbox(host, worktree_path, block_network);
    if (!applied.ok()) return std::move(applied).take_failure();
    return true_result{};
}

}  // namespace tolvane::bodies
