// Compares two read OpenAPI documents and classifies every difference.
#pragma once

#include <string_view>
#include <utility>

#include "engines/schema/parsed_spec.hpp"
#include "engines/schema/schema_diff.hpp"

namespace tolvane::schema {

// Every removed, added or changed operation of `old_spec` against `new_spec`, with
// the counts per severity. Reads both, changes neither, never fails.
SchemaDiff diff_specs(const ParsedSpec& old_spec, const ParsedSpec& new_spec);

// The title, version and endpoint count of one document.
SpecSummary spec_summary_of(const ParsedSpec& spec);

// True when (path, method) `a` sorts before `b`: paths bytewise, then methods bytewise.
bool compare_string_pair(std::pair<std::string_view, std::string_view> a,
                         std::pair<std::string_view, std::string_view> b);

}  // namespace tolvane::schema
