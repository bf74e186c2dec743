// Key order and look-ups over the sorted vectors of a read document.
#include "engines/schema/parsed_spec.hpp"

#include <algorithm>

namespace tolvane::schema {

// "get" and "/pets" give "get:/pets"; the reserve is the exact final length.
std::string operation_key(std::string_view method, std::string_view path) {
    std::string key;
    key.reserve(method.size() + 1 + path.size());
    key.append(method).append(":").append(path);
    return key;
}

// Compares the (method, path) pairs rather than building two key strings.
bool operation_key_less(const SpecOperation& a, const SpecOperation& b) {
    return method_and_path(a) < method_and_path(b);
}

const SpecOperation* find_operation(const ParsedSpec& spec, std::string_view method, std::string_view path) {
    const std::pair<std::string_view, std::string_view> key(method, path);
    // Binary search, so `spec.operations` must be in operation_key_less order. The pointer
    // returned stays valid while that vector is unchanged.
    auto it = std::lower_bound(spec.operations.begin(), spec.operations.end(), key,
                               [](const SpecOperation& op, const auto& k) { return method_and_path(op) < k; });
    if (it == spec.operations.end() || it->method != method || it->path != path) return nullptr;
    return &*it;
}

const SpecParameter* find_parameter(const SpecOperation& op, std::string_view name) {
    // Needs `parameters` ascending by name with one entry per name, as read_parameters leaves it.
    auto it = std::lower_bound(op.parameters.begin(), op.parameters.end(), name,
                               [](const SpecParameter& p, std::string_view n) { return p.name < n; });
    if (it == op.parameters.end() || it->name != name) return nullptr;
    return &*it;
}

const ResponseField* find_response_field(const SpecOperation& op, std::string_view path) {
    // Needs `response_fields` ascending by path, as settle_response_fields leaves it.
    auto it = std::lower_bound(op.response_fields.begin(), op.response_fields.end(), path,
                               [](const ResponseField& f, std::string_view p) { return f.path < p; });
    if (it == op.response_fields.end() || it->path != path) return nullptr;
    return &*it;
}

}  // namespace tolvane::schema
