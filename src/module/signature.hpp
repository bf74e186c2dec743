// The fixed argument description of a module function.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "module/python.hpp"

namespace tolvane::frame {

enum class parameter_kind { text, boolean };

// The text that a parameter with a default takes when the caller leaves it out.
constexpr std::string_view default_text = ".";

struct parameter {
    const char* name = nullptr;
    parameter_kind kind = parameter_kind::text;
    bool has_default = false;  // then it takes default_text when left out
};

constexpr std::size_t max_parameters = 5;

struct signature {
    // Parameters with a default come last; a signature that breaks that, or has more
    // than max_parameters, is not a constant expression, so it does not compile.
    constexpr signature(const char* function_name, std::initializer_list<parameter> list)
        : name(function_name), count(list.size()) {
        if (list.size() > max_parameters) throw std::length_error("too many parameters");
        std::size_t i = 0;
        for (const parameter& p : list) {
            if (!p.has_default && required != i) throw std::logic_error("a required parameter after a default");
            if (!p.has_default) required = i + 1;
            parameters[i++] = p;
        }
    }

    const char* name;  // the Python name; messages show it followed by "()"
    std::array<parameter, max_parameters> parameters{};
    std::size_t count;         // number of parameters
    std::size_t required = 0;  // the leading `required` parameters have no default
};

// The converted arguments of one call. Each text is a view of a UTF-8 buffer that the
// call owns (`buffers`) and releases when it returns.
struct arguments {
    std::array<std::string_view, max_parameters> texts;
    std::array<py_ref, max_parameters> buffers;
    bool flag = false;  // the one boolean parameter
};

}  // namespace tolvane::frame
