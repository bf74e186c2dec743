// Writes a SchemaDiff as one pretty-printed JSON document, from its field tables.
#include "engines/schema/diff_writer.hpp"

#include "json/record_reader.hpp"
#include "model/plan_fields.hpp"

namespace tolvane::schema {

namespace {

// The payloads of the kinds that carry fields, in their declared order.
constexpr json::field_desc required_fields[] = {json::field<&ParameterAdded::required>("required")};
constexpr json::record_desc<ParameterAdded> parameter_added{.fields = required_fields};

// Parameter and response-field type changes have the same from/to shape but get separate tables,
// because each record_desc is bound to one type.
constexpr json::field_desc parameter_type_fields[] = {
    json::field<&ParameterTypeChanged::from>("from"),
    json::field<&ParameterTypeChanged::to>("to"),
};
constexpr json::record_desc<ParameterTypeChanged> parameter_type_changed{.fields = parameter_type_fields};

constexpr json::field_desc required_change_fields[] = {
    json::field<&ParameterRequiredChanged::was>("was"),
    json::field<&ParameterRequiredChanged::now>("now"),
};
constexpr json::record_desc<ParameterRequiredChanged> parameter_required_changed{.fields = required_change_fields};

constexpr json::field_desc field_type_fields[] = {
    json::field<&ResponseFieldTypeChanged::from>("from"),
    json::field<&ResponseFieldTypeChanged::to>("to"),
};
constexpr json::record_desc<ResponseFieldTypeChanged> response_field_type_changed{.fields = field_type_fields};

// Added and removed statuses likewise need their own table each, though both hold just status.
constexpr json::field_desc status_added_fields[] = {json::field<&ResponseStatusAdded::status>("status")};
constexpr json::record_desc<ResponseStatusAdded> response_status_added{.fields = status_added_fields};

constexpr json::field_desc status_removed_fields[] = {json::field<&ResponseStatusRemoved::status>("status")};
constexpr json::record_desc<ResponseStatusRemoved> response_status_removed{.fields = status_removed_fields};

// One entry per ChangeKind kind, paired with change_kind_names at the same index. The kinds at 2,
// 4, 5, 8, 9 and 10 also point at the record of their fields, while the rest give only a name.
// Adding or reordering a kind means keeping this list, change_kind_names and the kinds' order in
// step.
constexpr json::alternatives_desc<ChangeKind> change_kind{{
    {change_kind_names[0]},
    {change_kind_names[1]},
    {change_kind_names[2], &parameter_added},
    {change_kind_names[3]},
    {change_kind_names[4], &parameter_type_changed},
    {change_kind_names[5], &parameter_required_changed},
    {change_kind_names[6]},
    {change_kind_names[7]},
    {change_kind_names[8], &response_field_type_changed},
    {change_kind_names[9], &response_status_added},
    {change_kind_names[10], &response_status_removed},
}};

// The count goes through json::uint64_word, while title and version name no descriptor of their
// own.
constexpr json::field_desc summary_fields[] = {
    json::field<&SpecSummary::title>("title"),
    json::field<&SpecSummary::version>("version"),
    json::field<&SpecSummary::endpoint_count>("endpoint_count", json::required, &json::uint64_word),
};
constexpr json::record_desc<SpecSummary> summary{.fields = summary_fields};

// kind is written through the change_kind alternatives above, and severity through the severity
// table that model::detail shares.
constexpr json::field_desc field_change_fields[] = {
    json::field<&FieldChange::field_path>("field_path"),
    json::field<&FieldChange::kind>("kind", json::required, &change_kind),
    json::field<&FieldChange::severity>("severity", json::required, &model::detail::severity),
    json::field<&FieldChange::description>("description"),
};
constexpr json::record_desc<FieldChange> field_change{.fields = field_change_fields};

// changes holds FieldChange entries, each written with the field_change record.
constexpr json::field_desc endpoint_change_fields[] = {
    json::field<&EndpointChange::path>("path"),
    json::field<&EndpointChange::method>("method"),
    json::field<&EndpointChange::changes>("changes", json::required, &field_change),
};
constexpr json::record_desc<EndpointChange> endpoint_change{.fields = endpoint_change_fields};

// This is the root table. Both spec summaries use the one summary record, endpoint changes nest
// endpoint_change, field_change and change_kind in turn, and the three counts go through
// json::uint64_word.
constexpr json::field_desc schema_diff_fields[] = {
    json::field<&SchemaDiff::old_spec>("old_spec", json::required, &summary),
    json::field<&SchemaDiff::new_spec>("new_spec", json::required, &summary),
    json::field<&SchemaDiff::endpoint_changes>("endpoint_changes", json::required, &endpoint_change),
    json::field<&SchemaDiff::breaking_count>("breaking_count", json::required, &json::uint64_word),
    json::field<&SchemaDiff::warning_count>("warning_count", json::required, &json::uint64_word),
    json::field<&SchemaDiff::info_count>("info_count", json::required, &json::uint64_word),
};
constexpr json::record_desc<SchemaDiff> schema_diff{.fields = schema_diff_fields};

}  // namespace

// Everything written is reached from schema_diff, so a member meant to appear in the output has to
// be added to its record's table here.
std::string write_schema_diff(const SchemaDiff& diff) { return json::write_document(diff, &schema_diff); }

}  // namespace tolvane::schema
