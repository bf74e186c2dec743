// Where in the source an internal failure happened.
#pragma once

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace tolvane {

// std::source_location where the library has it (g++); the compiler's builtins
// otherwise (clang 14 with libstdc++ 12 has no std::source_location).
struct source_location {
    const char* file;
    unsigned line;
    unsigned column;

#if defined(__cpp_lib_source_location)
    static constexpr source_location current(std::source_location here = std::source_location::current()) noexcept {
        return {here.file_name(), here.line(), here.column()};
    }
#else
    static constexpr source_location current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                             unsigned column = __builtin_COLUMN()) noexcept {
        return {file, line, column};
    }
#endif
};

}  // namespace tolvane
