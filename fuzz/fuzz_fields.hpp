// Splits one fuzzer input into the several texts a harness needs, and the trap that ends a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvane::fuzzing {

// A disagreement or a broken promise: libFuzzer keeps the input that reached it.
[[noreturn]] inline void found_fault() { __builtin_trap(); }

inline void require(bool holds) {
    if (!holds) found_fault();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at each `separator` byte into at most `limit` fields; the last field
// keeps any further separators. Missing fields come back empty.
inline std::vector<std::string_view> split_fields(std::string_view text, char separator, std::size_t limit) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < limit) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        fields.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    fields.push_back(text);
    fields.resize(limit);
    return fields;
}

}  // namespace tolvane::fuzzing
