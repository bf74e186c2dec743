// The doc text of a module function, built at compile time from its signature.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "module/signature.hpp"

namespace tolvane::frame {

// The text signature the interpreter shows ("name(a, b)", a default as `b="."`), then
// the "\n--\n\n" that marks it as one, and nothing more: the functions carry no other
// doc, so their __doc__ is None.
class function_doc {
public:
    explicit constexpr function_doc(const signature& sig) {
        append(sig.name);
        append("(");
        for (std::size_t i = 0; i < sig.count; ++i) {
            if (i > 0) append(", ");
            append(sig.parameters[i].name);
            if (sig.parameters[i].has_default) {
                append("=\"");
                append(default_text);
                append("\"");
            }
        }
        append(")\n--\n\n");
    }

    const char* c_str() const { return m_chars.data(); }

private:
    static constexpr std::size_t capacity = 128;

    // Past the capacity the constructor is not a constant expression, so it does not compile.
    constexpr void append(std::string_view piece) {
        if (m_size + piece.size() >= capacity) throw std::length_error("doc text too long");
        for (char c : piece) m_chars[m_size++] = c;
    }

    std::array<char, capacity> m_chars{};  // NUL-terminated: the rest stays zero
    std::size_t m_size = 0;
};

// One doc per signature, for the whole process.
template <const signature& Sig>
constexpr function_doc doc_of{Sig};

}  // namespace tolvane::frame
