// The names of the plan's enumerations, as JSON and the reports write them.
#include "model/plan_names.hpp"

#include <iterator>

#include "common/internal_failure.hpp"
#include "model/plan.hpp"

namespace tolvane::model {

namespace {

template <std::size_t N>
std::string_view name_at(const std::string_view (&names)[N], std::size_t index) {
    TOLVANE_CHECK(index < N, "enumeration value out of range");
    return names[index];
}

}  // namespace

static_assert(std::size(detail::severity_names) == static_cast<std::size_t>(Severity::Breaking) + 1);
static_assert(std::size(detail::plan_status_names) == static_cast<std::size_t>(PlanStatus::ActionRequired) + 1);
static_assert(std::size(detail::unresolved_reason_names) ==
              static_cast<std::size_t>(UnresolvedReason::UnsupportedLanguageConstruct) + 1);

std::string_view severity_name(Severity s) { return name_at(detail::severity_names, static_cast<std::size_t>(s)); }

std::string_view plan_status_name(PlanStatus s) {
    return name_at(detail::plan_status_names, static_cast<std::size_t>(s));
}

std::string_view unresolved_reason_name(UnresolvedReason r) {
    return name_at(detail::unresolved_reason_names, static_cast<std::size_t>(r));
}

}  // namespace tolvane::model
