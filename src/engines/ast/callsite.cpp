// The names of the call-site kinds, as JSON carries them.
#include "engines/ast/callsite.hpp"

#include <iterator>

#include "common/internal_failure.hpp"

namespace tolvane::ast {

static_assert(std::size(detail::callsite_kind_names) == static_cast<std::size_t>(CallsiteKind::TypeReference) + 1);

std::string_view callsite_kind_name(CallsiteKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    TOLVANE_CHECK(index < std::size(detail::callsite_kind_names), "call-site kind out of range");
    return detail::callsite_kind_names[index];
}

}  // namespace tolvane::ast
