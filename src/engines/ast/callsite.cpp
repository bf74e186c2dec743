// The names of the call-site kinds, as JSON carries them.
#include "engines/ast/callsite.hpp"

#include <iterator>

#include "common/enum_text.hpp"

namespace tolvane::ast {

static_assert(std::size(detail::callsite_kind_names) == static_cast<std::size_t>(CallsiteKind::TypeReference) + 1);

std::string_view callsite_kind_name(CallsiteKind kind) { return text_of(detail::callsite_kind_names, kind); }

}  // namespace tolvane::ast
