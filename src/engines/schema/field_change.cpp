// Builds each kind of FieldChange with its field path, severity and description.
#include "engines/schema/field_change.hpp"

#include <string>

#include "common/concat.hpp"
#include "text/unicode.hpp"

namespace tolvane::schema::changes {

using model::Severity;

namespace detail {

// The word written into parameter descriptions, as in "(required=true)" or "required changed from
// false to true".
std::string_view bool_word(bool b) { return b ? "true" : "false"; }

// Moves all four parts into place in the FieldChange member order: field path, kind, severity,
// description.
FieldChange make(std::string field_path, ChangeKind kind, Severity severity, std::string description) {
    return FieldChange{std::move(field_path), std::move(kind), severity, std::move(description)};
}

}  // namespace detail

using detail::bool_word;

// Endpoint changes have an empty field path and are Info; method "get" with path "/pets" gives
// "GET /pets was added".
FieldChange endpoint_added(std::string_view method, std::string_view path) {
    return detail::make({}, EndpointAdded{}, Severity::Info, concat({text::to_upper(method), " ", path, " was added"}));
}

// Removing an endpoint is always Breaking.
FieldChange endpoint_removed(std::string_view method, std::string_view path) {
    return detail::make({}, EndpointRemoved{}, Severity::Breaking,
                        concat({text::to_upper(method), " ", path, " was removed"}));
}

// The severity follows `required`: a new required parameter is Breaking, an optional one Info;
// name "id" with required true gives path "parameters.id" and "Parameter 'id' was added
// (required=true)".
FieldChange parameter_added(std::string_view name, bool required) {
    return detail::make(concat({"parameters.", name}), ParameterAdded{required},
                        required ? Severity::Breaking : Severity::Info,
                        concat({"Parameter '", name, "' was added (required=", bool_word(required), ")"}));
}

// Removing a parameter is Breaking whatever its required flag was.
FieldChange parameter_removed(std::string_view name) {
    return detail::make(concat({"parameters.", name}), ParameterRemoved{}, Severity::Breaking,
                        concat({"Parameter '", name, "' was removed"}));
}

// Any type change is Breaking, whichever types are involved.
FieldChange parameter_type_changed(std::string_view name, std::string_view from, std::string_view to) {
    return detail::make(concat({"parameters.", name}), ParameterTypeChanged{std::string(from), std::string(to)},
                        Severity::Breaking,
                        concat({"Parameter '", name, "' type changed from '", from, "' to '", to, "'"}));
}

// Only the new value sets the severity: becoming required is Breaking, becoming optional is Info;
// the differ calls this only when `was` and `now` differ.
FieldChange parameter_required_changed(std::string_view name, bool was, bool now) {
    return detail::make(
        concat({"parameters.", name}), ParameterRequiredChanged{was, now}, now ? Severity::Breaking : Severity::Info,
        concat({"Parameter '", name, "' required changed from ", bool_word(was), " to ", bool_word(now)}));
}

// Response field paths use the singular prefix "response.", unlike status paths.
FieldChange response_field_added(std::string_view path) {
    return detail::make(concat({"response.", path}), ResponseFieldAdded{}, Severity::Info,
                        concat({"Response field '", path, "' was added"}));
}

// Removing a response field is a Warning, one step below a removed parameter.
FieldChange response_field_removed(std::string_view path) {
    return detail::make(concat({"response.", path}), ResponseFieldRemoved{}, Severity::Warning,
                        concat({"Response field '", path, "' was removed"}));
}

// A response field type change is Breaking in either direction.
FieldChange response_field_type_changed(std::string_view path, std::string_view from, std::string_view to) {
    return detail::make(concat({"response.", path}), ResponseFieldTypeChanged{std::string(from), std::string(to)},
                        Severity::Breaking,
                        concat({"Response field '", path, "' type changed from '", from, "' to '", to, "'"}));
}

// Status paths use the plural prefix "responses.", and the status is also kept in the payload.
FieldChange response_status_added(std::string_view status) {
    return detail::make(concat({"responses.", status}), ResponseStatusAdded{std::string(status)}, Severity::Info,
                        concat({"Response status '", status, "' was added"}));
}

// Removing a status is a Warning, like removing a response field.
FieldChange response_status_removed(std::string_view status) {
    return detail::make(concat({"responses.", status}), ResponseStatusRemoved{std::string(status)}, Severity::Warning,
                        concat({"Response status '", status, "' was removed"}));
}

}  // namespace tolvane::schema::changes
