// Default scan configuration, the ScanConfig document, and selecting one from a caller's text.
#include "engines/ast/scan_config.hpp"

#include "json/record_reader.hpp"

namespace tolvane::ast {

std::vector<std::string> default_extensions() { return {"ts", "tsx", "js", "jsx", "mjs", "py", "go", "rs"}; }

ScanConfig default_scan_config() {
    ScanConfig config;
    config.extensions = default_extensions();
    return config;
}

namespace detail {

// The value the reader starts from; since "extensions" is marked defaulted, a document that leaves
// it out keeps this default list rather than an empty one.
ScanConfig initial_scan_config() { return default_scan_config(); }

constexpr json::field_desc scan_config_fields[] = {
    json::field<&ScanConfig::sdk_names>("sdk_names"), json::field<&ScanConfig::api_base_urls>("api_base_urls"),
    json::field<&ScanConfig::method_patterns>("method_patterns"),
    json::field<&ScanConfig::extensions>("extensions", json::defaulted),  // starts as the default list
};

constexpr json::record_desc<ScanConfig> scan_config_record{"struct ScanConfig", scan_config_fields,
                                                           &initial_scan_config};

}  // namespace detail

// The text is read against the record table below, so key names and the starting value come from
// there; the reader's outcome is passed back as it is.
outcome<ScanConfig> read_scan_config(std::string_view text) {
    return json::read_document<ScanConfig>(text, &detail::scan_config_record);
}

outcome<ScanConfig> select_scan_config(std::string_view text) {
    // Exact comparison only: " {}", "{ }" or "{}" followed by a newline is not caught here and
    // goes through the document reader instead.
    if (text.empty() || text == "{}") return default_scan_config();
    return read_scan_config(text);
}

}  // namespace tolvane::ast
