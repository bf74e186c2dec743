// The body of ast_locate_callsites: select the configuration, scan, write the result.
#include "engines/ast/callsite.hpp"
#include "engines/ast/locator.hpp"
#include "engines/ast/scan_config.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> ast_locate_callsites(const std::string& root_dir, const std::string& config_json) {
    auto config = ast::select_scan_config(config_json);
    if (!config) return std::move(config).take_failure();
    return ast::write_scan_result(ast::scan_repository(root_dir, config.value()));
}

}  // namespace tolvane::bodies
