// Enumerators as rows of tables in declaration order; a value outside its enumeration is a broken invariant.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/internal_failure.hpp"
#include "common/source_location.hpp"

namespace tolvane {

// The one way a value outside its enumeration is met: as a broken invariant, never a
// fallback to some enumerator. Also where a switch that handles every enumerator in a
// case of its own is left; such a switch has no default, so that the compiler names an
// enumerator that lacks its case.
[[noreturn]] inline void enum_out_of_range(tolvane::source_location where = tolvane::source_location::current()) {
    internal_failure("enumeration value out of range", where);
}

// The 0-based number of `value` in an enumeration of `enumerators` enumerators
// numbered in declaration order.
template <class E>
std::size_t enum_index(E value, std::size_t enumerators,
                       tolvane::source_location where = tolvane::source_location::current()) {
    const auto index = static_cast<std::size_t>(value);
    if (index >= enumerators) enum_out_of_range(where);
    return index;
}

// The row of `table` (an array, std::array or span, const or not) that stands for
// `value`, one row per enumerator in declaration order.
template <class Table, class E>
auto& row_of(Table& table, E value, tolvane::source_location where = tolvane::source_location::current()) {
    return table[enum_index(value, std::size(table), where)];
}

// The text of an enumerator, from a table of texts in declaration order.
template <class E, std::size_t N>
std::string_view text_of(const std::string_view (&texts)[N], E value,
                         tolvane::source_location where = tolvane::source_location::current()) {
    return row_of(texts, value, where);
}

}  // namespace tolvane
