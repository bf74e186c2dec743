// Compares two read OpenAPI documents and classifies every difference.
#include "engines/schema/differ.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/enum_text.hpp"
#include "engines/schema/field_change.hpp"
#include "model/plan_names.hpp"

namespace tolvane::schema {

namespace detail {

// Walks two sorted, repeat-free ranges side by side: `only_a` for keys only in `a`,
// `only_b` for keys only in `b`, `both` for keys in both, each in ascending key order
// within its own kind of call.
template <class A, class B, class Key, class OnlyA, class OnlyB, class Both>
void merge_walk(const A& a, const B& b, Key key, OnlyA only_a, OnlyB only_b, Both both) {
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && key(*ia) < key(*ib))) {
            only_a(*ia++);
        } else if (ia == a.end() || key(*ib) < key(*ia)) {
            only_b(*ib++);
        } else {
            both(*ia++, *ib++);
        }
    }
}

// The changes of one operation present in both documents, in collection order:
// parameter removals, additions and changes, then response field removals,
// additions and type changes, then status removals and additions.
std::vector<FieldChange> operation_changes(const SpecOperation& old_op, const SpecOperation& new_op) {
    std::vector<FieldChange> removed;
    std::vector<FieldChange> added;
    std::vector<FieldChange> changed;
    std::vector<FieldChange> all;

    auto flush = [&] {
        for (auto* group : {&removed, &added, &changed}) {
            std::move(group->begin(), group->end(), std::back_inserter(all));
            group->clear();
        }
    };

    merge_walk(
        old_op.parameters, new_op.parameters, [](const SpecParameter& p) -> std::string_view { return p.name; },
        [&](const SpecParameter& p) { removed.push_back(changes::parameter_removed(p.name)); },
        [&](const SpecParameter& p) { added.push_back(changes::parameter_added(p.name, p.required)); },
        [&](const SpecParameter& o, const SpecParameter& n) {
            if (o.schema_type != n.schema_type) {
                changed.push_back(changes::parameter_type_changed(o.name, o.schema_type, n.schema_type));
            }
            if (o.required != n.required) {
                changed.push_back(changes::parameter_required_changed(o.name, o.required, n.required));
            }
        });
    flush();

    merge_walk(
        old_op.response_fields, new_op.response_fields,
        [](const ResponseField& f) -> std::string_view { return f.path; },
        [&](const ResponseField& f) { removed.push_back(changes::response_field_removed(f.path)); },
        [&](const ResponseField& f) { added.push_back(changes::response_field_added(f.path)); },
        [&](const ResponseField& o, const ResponseField& n) {
            if (o.schema_type != n.schema_type) {
                changed.push_back(changes::response_field_type_changed(o.path, o.schema_type, n.schema_type));
            }
        });
    flush();

    // Both status lists are ascending and repeat-free, so list order is key order.
    merge_walk(
        old_op.response_statuses, new_op.response_statuses, [](const std::string& s) -> std::string_view { return s; },
        [&](const std::string& s) { removed.push_back(changes::response_status_removed(s)); },
        [&](const std::string& s) { added.push_back(changes::response_status_added(s)); },
        [](const std::string&, const std::string&) {});
    flush();

    return all;
}

void count_change(const FieldChange& change, SchemaDiff& diff) {
    // One counter per severity, in the enumeration's order.
    constexpr std::uint64_t SchemaDiff::*counters[] = {&SchemaDiff::info_count, &SchemaDiff::warning_count,
                                                       &SchemaDiff::breaking_count};
    static_assert(std::size(counters) == std::size(model::detail::severity_names));
    ++(diff.*row_of(counters, change.severity));
}

EndpointChange endpoint_change(const SpecOperation& op, std::vector<FieldChange> field_changes) {
    return EndpointChange{op.path, std::string(op.method), std::move(field_changes)};
}

}  // namespace detail

SpecSummary spec_summary_of(const ParsedSpec& spec) {
    return SpecSummary{spec.title, spec.version, spec.endpoint_count};
}

bool compare_string_pair(std::pair<std::string_view, std::string_view> a,
                         std::pair<std::string_view, std::string_view> b) {
    if (int c = a.first.compare(b.first); c != 0) return c < 0;
    return a.second < b.second;
}

SchemaDiff diff_specs(const ParsedSpec& old_spec, const ParsedSpec& new_spec) {
    SchemaDiff diff;
    diff.old_spec = spec_summary_of(old_spec);
    diff.new_spec = spec_summary_of(new_spec);

    auto record = [&](const SpecOperation& op, std::vector<FieldChange> field_changes) {
        for (const FieldChange& change : field_changes) detail::count_change(change, diff);
        diff.endpoint_changes.push_back(detail::endpoint_change(op, std::move(field_changes)));
    };

    // Both operation lists are in operation-key order, so one side-by-side walk finds
    // the removed, the added and the shared operations. The walk order is lost in the
    // final sort.
    detail::merge_walk(
        old_spec.operations, new_spec.operations, method_and_path,
        [&](const SpecOperation& op) { record(op, {changes::endpoint_removed(op.method, op.path)}); },
        [&](const SpecOperation& op) { record(op, {changes::endpoint_added(op.method, op.path)}); },
        [&](const SpecOperation& o, const SpecOperation& n) {
            std::vector<FieldChange> field_changes = detail::operation_changes(o, n);
            if (!field_changes.empty()) record(o, std::move(field_changes));
        });

    std::stable_sort(diff.endpoint_changes.begin(), diff.endpoint_changes.end(),
                     [](const EndpointChange& a, const EndpointChange& b) {
                         return compare_string_pair({a.path, a.method}, {b.path, b.method});
                     });
    return diff;
}

}  // namespace tolvane::schema
