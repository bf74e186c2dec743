// Writes a SchemaDiff as one pretty-printed JSON document.
#pragma once

#include <string>

#include "engines/schema/schema_diff.hpp"

namespace tolvane::schema {

// Keys in declaration order; a kind without payload as its name in a string, one
// with payload as an object whose only key is its name; severities by name.
std::string write_schema_diff(const SchemaDiff& diff);

}  // namespace tolvane::schema
