// Reads the text of one OpenAPI document into a ParsedSpec.
#pragma once

#include <string_view>

#include "common/outcome.hpp"
#include "engines/schema/parsed_spec.hpp"
#include "json/value.hpp"

namespace tolvane::schema {

// Reads one document. Fails only when the text is not one valid JSON value, with
// "JSON parse error: {}" around the JSON reader's message; any layout that does not
// fit is skipped or defaulted, never an error.
outcome<ParsedSpec> parse_openapi(std::string_view text);

// The same walk over a document value that has already been read.
ParsedSpec spec_from_document(const json::value& root);

}  // namespace tolvane::schema
