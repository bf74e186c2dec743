// Flattening of a response body schema into property paths with their type texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engines/schema/parsed_spec.hpp"
#include "json/value.hpp"

namespace tolvane::schema {

// The "type" member of a schema when it is a JSON string, as written; else "any"
// (no object, no "type", or a "type" that is an array, a number, a boolean or null).
// The view points into `schema`.
std::string_view schema_type(const json::value& schema);

// Appends the flattened properties of `schema` to `fields` in walk order, under paths
// that begin with `prefix`: each property's entry before those of its children, an
// object property's children under "{path}.{name}", an array property's item
// properties under "{path}[].{name}". References are never followed. A path met again
// is appended again; `settle_response_fields` keeps the later one.
void flatten_properties(const json::value& schema, std::string_view prefix, std::vector<ResponseField>& fields);

// Puts fields appended by flatten_properties into ascending bytewise path order with
// one entry per path: of entries sharing a path, the one appended last.
void settle_response_fields(std::vector<ResponseField>& fields);

}  // namespace tolvane::schema
