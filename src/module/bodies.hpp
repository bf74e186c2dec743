// The bodies behind the fourteen module functions: plain C++ in, result or message out.
//
// A body never sees a Python object and never raises a Python exception. It returns
// its result or a failure (raised as ValueError); a broken invariant throws
// internal_failure_error (raised as InternalFailure). Each body lives with the engine
// it drives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::bodies {

// The result of sandbox_apply: the frame returns Python's True for it.
struct true_result {};

using text_list = std::vector<std::string>;
using text_map = std::map<std::string, std::string>;

outcome<true_result> sandbox_apply(const std::string& worktree_path, bool block_network);
outcome<text_map> sandbox_check_supported();
outcome<std::string> schema_diff(const std::string& old_json, const std::string& new_json);
outcome<std::string> ast_locate_callsites(const std::string& root_dir, const std::string& config_json);
outcome<std::string> fixweave_plan(const std::string& old_json, const std::string& new_json,
                                   const std::string& repo_root, const std::string& config_json);
outcome<std::string> synthesize_contracts(const std::string& api_name, const std::string& old_ver,
                                          const std::string& new_ver, const std::string& specs_json,
                                          const std::string& lang);
outcome<std::string> render_report_markdown(const std::string& plan_json);
outcome<text_list> workflow_validate(const std::string& workflow_json);
outcome<text_list> workflow_execution_order(const std::string& workflow_json);
outcome<std::string> inventory_scan(const std::string& repo_root);
outcome<std::string> trust_report_render(const std::string& plan_json);
outcome<std::string> dependency_graph_build(const std::string& repo_root);
outcome<std::string> dependency_graph_audit(const std::string& repo_root);
outcome<std::string> ast_polyglot_rewrite(const std::string& source_code, const std::string& ext,
                                          const std::string& endpoint, const std::string& schema_name,
                                          const std::string& import_path);

}  // namespace tolvane::bodies
