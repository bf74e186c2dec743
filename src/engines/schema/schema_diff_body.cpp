// The module function schema_diff: read both documents, diff them, write the diff.
#include "engines/schema/diff_writer.hpp"
#include "engines/schema/differ.hpp"
#include "engines/schema/openapi_reader.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> schema_diff(std::string_view old_json, std::string_view new_json) {
    // The old document is read first so that its error is the one reported when both
    // are broken; the new one is not read at all then.
    outcome<schema::ParsedSpec> old_spec = schema::parse_openapi(old_json);
    if (!old_spec.ok()) return std::move(old_spec).take_failure();
    outcome<schema::ParsedSpec> new_spec = schema::parse_openapi(new_json);
    if (!new_spec.ok()) return std::move(new_spec).take_failure();
    return schema::write_schema_diff(schema::diff_specs(old_spec.value(), new_spec.value()));
}

}  // namespace tolvane::bodies
