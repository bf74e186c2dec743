// The module function fixweave_plan: select the configuration, plan the repair, write the plan.
#include "engines/ast/scan_config.hpp"
#include "engines/fixweave/maintenance_plan_builder.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> fixweave_plan(std::string_view old_json, std::string_view new_json, std::string_view repo_root,
                                   std::string_view config_json) {
    // A broken configuration is reported before either document is read.
    outcome<ast::ScanConfig> config = ast::select_scan_config(config_json);
    if (!config.ok()) return std::move(config).take_failure();
    return fixweave::maintenance_plan_text(old_json, new_json, repo_root, config.value());
}

}  // namespace tolvane::bodies
