// The records of one read OpenAPI document: operations, parameters, response fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::schema {

// One operation parameter, filed under its name.
struct SpecParameter {
    std::string name;      // never empty
    std::string location;  // kept for callers; no comparison uses it
    std::string schema_type;
    bool required = false;
};

// One flattened property of a JSON response body.
struct ResponseField {
    std::string path;  // the flattened path, also the field's key
    std::string schema_type;
};

// One method member of one path item.
struct SpecOperation {
    std::string path;                            // the key under "paths", exactly as written
    std::string_view method;                     // one of the static method words, lower case
    std::vector<SpecParameter> parameters;       // ascending bytewise by name, one per name
    std::vector<std::string> response_statuses;  // ascending bytewise, no duplicates
    std::vector<ResponseField> response_fields;  // ascending bytewise by path, one per path
};

// One document reduced to what the differ and the planner read.
struct ParsedSpec {
    std::string title;
    std::string version;
    std::uint64_t endpoint_count = 0;
    // Ascending bytewise by operation key ("{method}:{path}"), one per key.
    std::vector<SpecOperation> operations;
};

// The method words of a path item, in the order in which they are looked up.
inline constexpr std::string_view method_words[] = {"get", "post", "put", "patch", "delete", "head", "options"};

// The operation key: method, ":", path.
std::string operation_key(std::string_view method, std::string_view path);

// An operation's (method, path) pair. No method word is a prefix of another, so these
// pairs compare (methods first, then paths, bytewise) as the operation keys do.
inline std::pair<std::string_view, std::string_view> method_and_path(const SpecOperation& op) {
    return {op.method, op.path};
}

// Bytewise order of operation keys, without forming them.
bool operation_key_less(const SpecOperation& a, const SpecOperation& b);

// The operation filed under (method, path), or nullptr.
const SpecOperation* find_operation(const ParsedSpec& spec, std::string_view method, std::string_view path);
const SpecParameter* find_parameter(const SpecOperation& op, std::string_view name);
const ResponseField* find_response_field(const SpecOperation& op, std::string_view path);

}  // namespace tolvane::schema
