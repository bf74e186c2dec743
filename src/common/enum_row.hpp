// The row of a table that has one row per enumerator, in declaration order.
#pragma once

#include <cstddef>
#include <iterator>

#include "common/internal_failure.hpp"

namespace tolvane {

// A value outside the enumeration is a broken invariant, never a silent fallback.
template <class Table, class E>
auto& enum_row(Table& table, E value) {
    const auto index = static_cast<std::size_t>(value);
    TOLVANE_CHECK(index < std::size(table), "enumeration value out of range");
    return table[index];
}

}  // namespace tolvane
