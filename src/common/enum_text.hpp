// The text of an enumerator, from a table of texts in declaration order.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/internal_failure.hpp"

namespace tolvane {

template <class E, std::size_t N>
std::string_view text_of(const std::string_view (&texts)[N], E value) {
    const auto index = static_cast<std::size_t>(value);
    TOLVANE_CHECK(index < N, "enumeration value out of range");
    return texts[index];
}

}  // namespace tolvane
