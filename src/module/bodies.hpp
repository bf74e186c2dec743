// The bodies behind the fourteen module functions: plain C++ in, result or message out.
//
// A body never sees a Python object and never raises a Python exception. It returns
// its result or a failure (raised as ValueError); a broken invariant throws
// internal_failure_error (raised as InternalFailure). Each body lives with the engine
// it drives.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::bodies {

// The result of sandbox_apply: the frame returns Python's True for it.
struct true_result {};

using text_list = std::vector<std::string>;
using text_map = std::map<std::string, std::string>;

outcome<true_result> sandbox_apply(std::string_view worktree_path, bool block_network);
outcome<text_map> sandbox_check_supported();
outcome<std::string> schema_diff(std::string_view old_json, std::string_view new_json);
outcome<std::string> ast_locate_callsites(std::string_view root_dir, std::string_view config_json);
outcome<std::string> fixweave_plan(std::string_view old_json, std::string_view new_json, std::string_view repo_root,
                                   std::string_view config_json);
outcome<std::string> synthesize_contracts(std::string_view api_name, std::string_view old_ver, std::string_view new_ver,
                                          std::string_view specs_json, std::string_view lang);
outcome<std::string> render_report_markdown(std::string_view plan_json);
outcome<text_list> workflow_validate(std::string_view workflow_json);
outcome<text_list> workflow_execution_order(std::string_view workflow_json);
outcome<std::string> inventory_scan(std::string_view repo_root);
outcome<std::string> trust_report_render(std::string_view plan_json);
outcome<std::string> dependency_graph_build(std::string_view repo_root);
outcome<std::string> dependency_graph_audit(std::string_view repo_root);
outcome<std::string> ast_polyglot_rewrite(std::string_view source_code, std::string_view ext, std::string_view endpoint,
                                          std::string_view schema_name, std::string_view import_path);

}  // namespace tolvane::bodies
