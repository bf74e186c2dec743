// The body of ast_locate_callsites: select the configuration, scan, write the result.
#include "engines/ast/callsite.hpp"
#include "engines/ast/locator.hpp"
#include "engines/ast/scan_config.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> ast_locate_callsites(std::string_view root_dir, std::string_view config_json) {
    auto config = ast::select_scan_config(config_json);
    if (!config) return std::move(config).take_failure();
    return ast::write_scan_result(ast::scan_repository(std::string(root_dir), config.value()));
}

}  // namespace tolvane::bodies
