// A set of literal texts searched over a whole file to find the only lines worth examining.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/literal_searcher.hpp"

namespace tolvane::ast {

// Holds the texts a line must contain (at least one of) before any rule can make a
// record of it. Repeats are dropped, and so is a text without a line feed that
// contains one of the first shorter members kept: wherever the longer occurs the
// shorter does, on the same line, so the set finds the same lines with fewer searches.
class literal_set {
public:
    literal_set() = default;
    explicit literal_set(std::vector<std::string> texts);

    // An empty text occurs on every line, so then no line can be ruled out.
    bool matches_every_line() const noexcept { return m_every_line; }
    bool empty() const noexcept { return !m_every_line && m_texts.empty(); }
    const std::vector<std::string>& texts() const noexcept { return m_texts; }

    // Whether any member occurs anywhere in the text (an empty member does when the text
    // is not empty, since only then it has a line).
    bool occurs_in(std::string_view text) const;

    // Appends, ascending and once each, the start offset of every line of `text` that
    // holds a member, or that a member spanning a line feed starts on.
    void collect_lines(std::string_view text, std::vector<std::size_t>& starts) const;

private:
    std::vector<std::string> m_texts;
    literal_searcher m_searcher;
    bool m_every_line = false;
};

// Appends the start offset of every line of `text` (none for an empty text).
void collect_every_line(std::string_view text, std::vector<std::size_t>& starts);

// Appends the start of every line holding `needle` (at most one offset per line).
void collect_lines_holding(std::string_view text, std::string_view needle, std::vector<std::size_t>& starts);

}  // namespace tolvane::ast
