// Flattening of a response body schema into property paths with their type texts.
#include "engines/schema/response_flattening.hpp"

#include <algorithm>

namespace tolvane::schema {

std::string_view schema_type(const json::value& schema) {
    const json::value* type = schema.find("type");
    if (type != nullptr && type->is_string()) return type->as_string();
    return "any";
}

namespace detail {

bool has_type(const json::value& schema, std::string_view word) {
    const json::value* type = schema.find("type");
    return type != nullptr && type->is_string() && type->as_string() == word;
}

}  // namespace detail

void flatten_properties(const json::value& schema, std::string_view prefix, std::vector<ResponseField>& fields) {
    const json::value* properties = schema.find("properties");
    if (properties == nullptr || !properties->is_object()) return;
    for (const auto& [name, property] : properties->members()) {
        // The test is on the prefix being empty, not on depth: below a property whose
        // own path is empty, names stand alone.
        std::string path;
        if (prefix.empty()) {
            path = name;
        } else {
            path.reserve(prefix.size() + 1 + name.size());
            path.append(prefix).append(".").append(name);
        }
        fields.push_back(ResponseField{path, std::string(schema_type(property))});
        if (detail::has_type(property, "object")) {
            flatten_properties(property, path, fields);
        } else if (detail::has_type(property, "array")) {
            if (const json::value* items = property.find("items")) {
                path.append("[]");
                flatten_properties(*items, path, fields);
            }
        }
    }
}

void settle_response_fields(std::vector<ResponseField>& fields) {
    auto strictly_ascending = [](const ResponseField& a, const ResponseField& b) { return !(a.path < b.path); };
    // Most bodies come out of the walk already in order and without repeats.
    if (std::adjacent_find(fields.begin(), fields.end(), strictly_ascending) == fields.end()) return;
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ResponseField& a, const ResponseField& b) { return a.path < b.path; });
    // Of a run of equal paths the last one was appended last and wins.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i + 1 < fields.size() && fields[i + 1].path == fields[i].path) continue;
        if (kept != i) fields[kept] = std::move(fields[i]);
        ++kept;
    }
    fields.resize(kept);
}

}  // namespace tolvane::schema
