// One pass over a text for several literals at once, reporting the lines they occur on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::ast {

// Finds the lines of a text that hold at least one of a fixed set of non-empty literals.
//
// Each literal is represented by three of its bytes, the three that are rarest in
// source code, at their offsets in it. The text is compared 16 positions at a time
// against every literal's three bytes, and only positions where all agree are compared
// in full (two bytes let through too many positions once there are a dozen literals).
// One pass serves all the literals, where a search per literal would read the text
// once for each; and once a line is known to hold a literal, the rest of it is skipped.
class literal_searcher {
public:
    literal_searcher() = default;
    // Every literal must be non-empty.
    explicit literal_searcher(const std::vector<std::string>& literals);

    bool empty() const noexcept { return m_literals.empty(); }

    // Appends, in ascending order and once each, the start offset of every line that
    // holds a literal (or on which a literal spanning a line feed starts).
    void collect_lines(std::string_view text, std::vector<std::size_t>& starts) const;

    // Whether any literal occurs in the text.
    bool occurs_in(std::string_view text) const;

    // How common a byte is in source text, for choosing the bytes: lower is rarer.
    static unsigned byte_rank(unsigned char b);

    struct literal {
        std::string text;
        std::size_t offsets[3] = {};             // of the bytes compared first, ascending (repeated when short)
        alignas(16) unsigned char bytes[3][16];  // the byte at each offset, in every lane
    };

private:
    template <class Visit>
    void scan(std::string_view text, Visit&& visit) const;

    std::vector<literal> m_literals;
    std::size_t m_reach = 0;  // bytes one block reads from its first position on
};

}  // namespace tolvane::ast
