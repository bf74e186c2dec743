// The code-point ranges that do not print, as messages show them: generated data.
#pragma once

#include <cstddef>

namespace tolvane::json::detail {

struct code_point_range {
    char32_t first;
    char32_t last;
};

// Sorted, disjoint, inclusive ranges.
extern const code_point_range nonprintable_ranges[];
extern const std::size_t nonprintable_range_count;

}  // namespace tolvane::json::detail
