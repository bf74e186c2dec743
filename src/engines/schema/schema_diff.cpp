// Names of the kinds of change, as written in the diff's JSON.
#include "engines/schema/schema_diff.hpp"

#include <iterator>

namespace tolvane::schema {

std::string_view change_kind_name(const ChangeKind& kind) {
    static constexpr std::string_view names[] = {
        "EndpointAdded",       "EndpointRemoved",       "ParameterAdded",
        "ParameterRemoved",    "ParameterTypeChanged",  "ParameterRequiredChanged",
        "ResponseFieldAdded",  "ResponseFieldRemoved",  "ResponseFieldTypeChanged",
        "ResponseStatusAdded", "ResponseStatusRemoved",
    };
    static_assert(std::size(names) == std::variant_size_v<ChangeKind>);
    return names[kind.index()];
}

}  // namespace tolvane::schema
