// Default scan configuration and the selection of a configuration from a caller's text.
#include "engines/ast/scan_config.hpp"

namespace tolvane::ast {

std::vector<std::string> default_extensions() { return {"ts", "tsx", "js", "jsx", "mjs", "py", "go", "rs"}; }

ScanConfig default_scan_config() {
    ScanConfig config;
    config.extensions = default_extensions();
    return config;
}

outcome<ScanConfig> select_scan_config(std::string_view text) {
    if (text.empty() || text == "{}") return default_scan_config();
    return read_scan_config(text);
}

}  // namespace tolvane::ast

namespace tolvane::ast {

// Stands in until the shared record reader lands.
outcome<ScanConfig> read_scan_config(std::string_view) { return fail("not built yet"); }

}  // namespace tolvane::ast
