// Writing a plan by the plan records' field tables: every record an object with all its keys in order.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/plan.hpp"
#include "model/plan_fields.hpp"

namespace tolvane::model {

namespace {

// Room for the keys, indentation and line number of one call-site record of each kind,
// a little more than they take.
constexpr std::size_t affected_overhead = 192;
constexpr std::size_t unresolved_overhead = 384;

template <class Text>
std::size_t texts_size(const basic_affected_callsite<Text>& c) {
    return c.file_path.size() + c.line_content.size() + c.matched_pattern.size();
}

template <class Text>
std::size_t texts_size(const basic_unresolved_callsite<Text>& c) {
    return c.file_path.size() + c.source_text.size() + c.provider.size() +
           (c.inferred_operation ? c.inferred_operation->size() : 0) + c.confidence_evidence.size() +
           c.why_autofix_disabled.size();
}

// About the size of the written plan, most of which is its call-site records (every
// listed endpoint lists every call site), so that the text is made once at its size.
template <class Text>
std::size_t written_size_hint(const basic_maintenance_plan<Text>& plan) {
    std::size_t size = 4096;
    for (const basic_impacted_endpoint<Text>& e : plan.impacted_endpoints) {
        for (const auto& c : e.affected_callsites) size += affected_overhead + texts_size(c);
        for (const auto& c : e.provably_unaffected_callsites) size += affected_overhead + texts_size(c);
        for (const auto& c : e.unresolved_callsites) size += unresolved_overhead + texts_size(c);
    }
    return size;
}

}  // namespace

std::string write_maintenance_plan(const MaintenancePlan& plan) {
    return json::write_document(plan, &detail::maintenance_plan<std::string>, written_size_hint(plan));
}

std::string write_maintenance_plan(const maintenance_plan_view& plan) {
    return json::write_document(plan, &detail::maintenance_plan<std::string_view>, written_size_hint(plan));
}

}  // namespace tolvane::model
