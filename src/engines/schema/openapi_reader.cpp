// Reads the text of one OpenAPI document into a ParsedSpec.
#include "engines/schema/openapi_reader.hpp"

#include <algorithm>
#include <string>

#include "engines/schema/response_flattening.hpp"

namespace tolvane::schema {

namespace detail {

// `object` may be null, as a missing "info" is. A member that is not a JSON string also yields the
// fallback. An empty string member is still a string and is returned as it stands.
std::string string_member_or(const json::value* object, std::string_view key, std::string_view fallback) {
    const json::value* member = object != nullptr ? object->find(key) : nullptr;
    if (member != nullptr && member->is_string()) return member->as_string();
    return std::string(fallback);
}

// Later elements replace earlier ones of the same name, whatever their location.
std::vector<SpecParameter> read_parameters(const json::value& operation) {
    std::vector<SpecParameter> parameters;
    const json::value* list = operation.find("parameters");
    // Without a "parameters" array the operation has no parameters.
    if (list == nullptr || !list->is_array()) return parameters;
    parameters.reserve(list->elements().size());
    for (const json::value& element : list->elements()) {
        const json::value* name = element.find("name");
        // Elements that lack a non-empty string "name" are dropped, which keeps every
        // SpecParameter name non-empty.
        if (name == nullptr || !name->is_string() || name->as_string().empty()) continue;
        // `required` is true only for a JSON boolean true. The location defaults to "query" and
        // the type to "any" when there is no "schema".
        const json::value* required = element.find("required");
        const json::value* schema = element.find("schema");
        parameters.push_back(SpecParameter{
            name->as_string(),
            string_member_or(&element, "in", "query"),
            std::string(schema != nullptr ? schema_type(*schema) : "any"),
            required != nullptr && required->is_bool() && required->as_bool(),
        });
    }
    // The sort is stable, so parameters sharing a name stay in document order. The compaction
    // below keeps the last one of each run: [b, a(path), a(query)] sorts to a(path), a(query), b
    // and keeps a(query), b.
    std::stable_sort(parameters.begin(), parameters.end(),
                     [](const SpecParameter& a, const SpecParameter& b) { return a.name < b.name; });
    // `kept` is the compacted length; survivors are moved forward in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i + 1 < parameters.size() && parameters[i + 1].name == parameters[i].name) continue;
        if (kept != i) parameters[kept] = std::move(parameters[i]);
        ++kept;
    }
    parameters.resize(kept);
    return parameters;
}

// Statuses come in the document value's key order, which is already ascending and
// free of repeats; all statuses feed one field list, so a later status wins a path.
void read_responses(const json::value& operation, SpecOperation& op) {
    const json::value* responses = operation.find("responses");
    // A missing or non-object "responses" leaves both the status list and the field list empty.
    if (responses == nullptr || !responses->is_object()) return;
    op.response_statuses.reserve(responses->members().size());
    for (const auto& [status, response] : responses->members()) {
        // Every status is recorded, even one whose response has no JSON body.
        op.response_statuses.push_back(status);
        const json::value* content = response.find("content");
        const json::value* media = content != nullptr ? content->find("application/json") : nullptr;
        const json::value* schema = media != nullptr ? media->find("schema") : nullptr;
        // Only the "application/json" media schema is flattened, starting from an empty prefix.
        if (schema != nullptr) flatten_properties(*schema, "", op.response_fields);
    }
    // Settling runs once after all statuses, so a path found under two statuses appears once.
    settle_response_fields(op.response_fields);
}

}  // namespace detail

ParsedSpec spec_from_document(const json::value& root) {
    ParsedSpec spec;
    const json::value* info = root.find("info");
    // A missing "info" gives the title "unknown" and the version "0.0.0".
    spec.title = detail::string_member_or(info, "title", "unknown");
    spec.version = detail::string_member_or(info, "version", "0.0.0");

    const json::value* paths = root.find("paths");
    if (paths != nullptr) {
        for (const auto& [path, item] : paths->members()) {
            // Path items that are not objects contribute no operations.
            if (!item.is_object()) continue;
            for (std::string_view method : method_words) {
                // Any present member is an operation, whatever its value.
                const json::value* operation = item.find(method);
                if (operation == nullptr) continue;
                SpecOperation op;
                op.path = path;
                // The view points into the static `method_words`, so it stays valid after `root`
                // is gone.
                op.method = method;
                op.parameters = detail::read_parameters(*operation);
                detail::read_responses(*operation, op);
                spec.operations.push_back(std::move(op));
            }
        }
    }
    // Paths are unique keys, so no two operations share a key.
    std::sort(spec.operations.begin(), spec.operations.end(), operation_key_less);
    // The count is of operations, not paths: one path with "get" and "post" counts 2.
    spec.endpoint_count = spec.operations.size();
    return spec;
}

outcome<ParsedSpec> parse_openapi(std::string_view text) {
    outcome<json::value> root = json::parse_value(text);
    // Only a JSON read failure is reported; everything after it succeeds.
    if (!root.ok()) return fail("JSON parse error: " + root.message());
    return spec_from_document(root.value());
}

}  // namespace tolvane::schema
