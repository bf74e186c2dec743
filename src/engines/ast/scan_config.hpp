// What the call-site locator looks for and in which files, and how a caller's text selects it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::ast {

// No entry is trimmed, folded, de-duplicated or validated: an empty text is matched
// like any other, and a repeated entry yields repeated records.
struct ScanConfig {
    std::vector<std::string> sdk_names;
    std::vector<std::string> api_base_urls;
    std::vector<std::string> method_patterns;
    std::vector<std::string> extensions;
    bool operator==(const ScanConfig&) const = default;
};

// "ts", "tsx", "js", "jsx", "mjs", "py", "go", "rs": a new list on every call.
std::vector<std::string> default_extensions();

// Empty lists to look for and the default extensions: reads and counts files, finds nothing.
ScanConfig default_scan_config();

// Reads one ScanConfig document (object or array form) from the whole text. The failure
// is the JSON reader's message with its position, unprefixed.
outcome<ScanConfig> read_scan_config(std::string_view text);

// The configuration a caller's text selects: the default for "" and for exactly "{}"
// (nothing trimmed first), otherwise the document read from the text.
outcome<ScanConfig> select_scan_config(std::string_view text);

}  // namespace tolvane::ast
