// The fixed argument description of a module function.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "module/python.hpp"

namespace tolvane::frame {

enum class parameter_kind { text, boolean };

struct parameter {
    const char* name;
    parameter_kind kind;
};

constexpr std::size_t k_max_parameters = 5;

struct signature {
    const char* function;  // as shown in messages, e.g. "schema_diff()"
    std::array<parameter, k_max_parameters> parameters;
    std::size_t count;     // number of parameters
    std::size_t required;  // the leading `required` parameters have no default
};

// The converted arguments of one call. Each text is a view of a UTF-8 buffer that the
// call owns (`buffers`) and releases when it returns.
struct arguments {
    std::array<std::string_view, k_max_parameters> texts;
    std::array<py_ref, k_max_parameters> buffers;
    bool flag = false;  // the one boolean parameter
};

}  // namespace tolvane::frame
