// What the call-site locator returns: located SDK references and the counts of one scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/count.hpp"

namespace tolvane::ast {

// Which rule produced a call site.
enum class CallsiteKind : std::uint8_t { Import, MethodCall, UrlReference, TypeReference };

namespace detail {
inline constexpr std::string_view callsite_kind_names[] = {"Import", "MethodCall", "UrlReference", "TypeReference"};
}  // namespace detail

std::string_view callsite_kind_name(CallsiteKind kind);

// One located SDK reference.
struct Callsite {
    std::string file_path;     // the walk's path, invalid UTF-8 replaced by U+FFFD
    count line_number = 0;     // 1-based
    count column = 0;          // 1-based byte offset within the line
    std::string line_content;  // the line without its line ending
    CallsiteKind kind = CallsiteKind::Import;
    std::string matched_pattern;
    std::optional<std::string> alias;  // only on a MethodCall found through an alias
    bool operator==(const Callsite&) const = default;
};

struct ScanResult {
    std::vector<Callsite> callsites;  // files in walk order, lines in order
    count files_scanned = 0;          // selected files read whole as UTF-8
    count files_with_hits = 0;        // of those, files with at least one record
    bool operator==(const ScanResult&) const = default;
};

// The result as one pretty-printed JSON document.
std::string write_scan_result(const ScanResult& result);

}  // namespace tolvane::ast
