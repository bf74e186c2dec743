// Looking a provider's known facts up by its display name.
#include "engines/fixweave/provider_facts.hpp"

#include "text/ascii.hpp"

namespace tolvane::fixweave {

const provider_facts* find_provider_facts(std::string_view name) {
    for (const provider_facts& row : known_providers) {
        if (text::ascii_equals_ignoring_case(name, row.name)) return &row;
    }
    return nullptr;
}

}  // namespace tolvane::fixweave
