// The records of a diff of two OpenAPI documents: summaries, endpoint and field changes.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/enum_text.hpp"
#include "model/plan.hpp"

namespace tolvane::schema {

// The eleven kinds of change, in declaration order; the payload fields are those
// written under the variant's name.
struct EndpointAdded {};
struct EndpointRemoved {};
struct ParameterAdded {
    bool required = false;
};
struct ParameterRemoved {};
struct ParameterTypeChanged {
    std::string from;
    std::string to;
};
struct ParameterRequiredChanged {
    bool was = false;
    bool now = false;
};
struct ResponseFieldAdded {};
struct ResponseFieldRemoved {};
struct ResponseFieldTypeChanged {
    std::string from;
    std::string to;
};
struct ResponseStatusAdded {
    std::string status;
};
struct ResponseStatusRemoved {
    std::string status;
};

using ChangeKind = std::variant<EndpointAdded, EndpointRemoved, ParameterAdded, ParameterRemoved, ParameterTypeChanged,
                                ParameterRequiredChanged, ResponseFieldAdded, ResponseFieldRemoved,
                                ResponseFieldTypeChanged, ResponseStatusAdded, ResponseStatusRemoved>;

// The alternatives' names, as written in the diff's JSON, in the variant's order.
inline constexpr std::string_view change_kind_names[] = {
    "EndpointAdded",       "EndpointRemoved",       "ParameterAdded",
    "ParameterRemoved",    "ParameterTypeChanged",  "ParameterRequiredChanged",
    "ResponseFieldAdded",  "ResponseFieldRemoved",  "ResponseFieldTypeChanged",
    "ResponseStatusAdded", "ResponseStatusRemoved",
};
static_assert(std::size(change_kind_names) == std::variant_size_v<ChangeKind>);

// The variant's name, such as "EndpointRemoved".
inline std::string_view change_kind_name(const ChangeKind& kind) { return text_of(change_kind_names, kind.index()); }

struct FieldChange {
    std::string field_path;
    ChangeKind kind;
    model::Severity severity = model::Severity::Info;
    std::string description;
};

// All changes of one operation; never empty.
struct EndpointChange {
    std::string path;
    std::string method;  // lower case
    std::vector<FieldChange> changes;
};

struct SpecSummary {
    std::string title;
    std::string version;
    std::uint64_t endpoint_count = 0;
};

struct SchemaDiff {
    SpecSummary old_spec;
    SpecSummary new_spec;
    std::vector<EndpointChange> endpoint_changes;  // by path, then method, bytewise
    std::uint64_t breaking_count = 0;
    std::uint64_t warning_count = 0;
    std::uint64_t info_count = 0;
};

}  // namespace tolvane::schema
