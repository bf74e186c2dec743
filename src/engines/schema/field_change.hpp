// Builds each kind of FieldChange with its field path, severity and description.
#pragma once

#include <string_view>

#include "engines/schema/schema_diff.hpp"

namespace tolvane::schema::changes {

// `method` is the lower-case method word; descriptions show it upper-cased.
FieldChange endpoint_added(std::string_view method, std::string_view path);
FieldChange endpoint_removed(std::string_view method, std::string_view path);

FieldChange parameter_added(std::string_view name, bool required);
FieldChange parameter_removed(std::string_view name);
FieldChange parameter_type_changed(std::string_view name, std::string_view from, std::string_view to);
FieldChange parameter_required_changed(std::string_view name, bool was, bool now);

FieldChange response_field_added(std::string_view path);
FieldChange response_field_removed(std::string_view path);
FieldChange response_field_type_changed(std::string_view path, std::string_view from, std::string_view to);

FieldChange response_status_added(std::string_view status);
FieldChange response_status_removed(std::string_view status);

}  // namespace tolvane::schema::changes
