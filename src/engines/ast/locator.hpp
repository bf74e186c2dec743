// The call-site locator: walks a repository and applies the call-site rules to each source file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engines/ast/callsite.hpp"
#include "engines/ast/scan_config.hpp"

namespace tolvane::ast {

// The thirteen directory names never entered below the root, compared whole and
// case-sensitively.
bool is_skipped_directory(std::string_view name);

// The text after the last "." of a file name; false when there is none (no ".", or the
// only "." is the first character). A name ending in "." has the empty extension.
bool file_extension(std::string_view name, std::string_view& extension);

// Scans the tree at `root` (used as given: a relative root gives relative paths).
// Never fails: whatever cannot be listed or read is passed over.
ScanResult scan_repository(const std::string& root, const ScanConfig& config);

// Several scans of the same tree in one walk: each file is read once and given to every
// configuration whose extensions select it. The results are those of one scan per
// configuration over a tree that does not change meanwhile.
std::vector<ScanResult> scan_repository_each(const std::string& root, std::span<const ScanConfig> configs);

}  // namespace tolvane::ast
