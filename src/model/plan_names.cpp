// The names of the plan's enumerations, as JSON and the reports write them.
#include "model/plan_names.hpp"

#include <iterator>

#include "common/enum_text.hpp"
#include "model/plan.hpp"

namespace tolvane::model {

static_assert(std::size(detail::severity_names) == static_cast<std::size_t>(Severity::Breaking) + 1);
static_assert(std::size(detail::plan_status_names) == static_cast<std::size_t>(PlanStatus::ActionRequired) + 1);
static_assert(std::size(detail::unresolved_reason_names) ==
              static_cast<std::size_t>(UnresolvedReason::UnsupportedLanguageConstruct) + 1);

std::string_view severity_name(Severity s) { return text_of(detail::severity_names, s); }

std::string_view plan_status_name(PlanStatus s) { return text_of(detail::plan_status_names, s); }

std::string_view unresolved_reason_name(UnresolvedReason r) { return text_of(detail::unresolved_reason_names, r); }

}  // namespace tolvane::model
