// Finds the one call through an alias that a line may hold (the alias followed by ".").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engines/ast/alias_list.hpp"

namespace tolvane::ast {

struct alias_call {
    std::size_t entry;     // index into the alias list
    std::size_t position;  // 0-based byte offset of the alias in the line
};

// Built once per file from its alias list. Entries whose alias equals its SDK name are
// never used. Entries sharing one alias have the same occurrences, so each distinct
// alias is searched once, standing for its first entry.
class alias_call_finder {
public:
    // Files binding more distinct aliases than this are matched by reading back from
    // each "." through a tree of the reversed names instead of one search per alias and
    // line.
    static constexpr std::size_t linear_limit = 8;

    explicit alias_call_finder(const alias_list& aliases, std::size_t limit = linear_limit);

    bool empty() const noexcept { return m_names.empty(); }
    bool uses_index() const noexcept { return m_use_index; }
    // Every distinct alias followed by ".", in the order of its first entry.
    const std::vector<std::string>& search_texts() const noexcept { return m_texts; }

    // The first entry (in insertion order) whose alias occurs in the line followed by
    // "." at the start of the line or after a byte that is no ASCII letter, digit, "$"
    // or "_"; with the first such occurrence.
    std::optional<alias_call> find(std::string_view line) const;

private:
    std::optional<alias_call> find_linear(std::string_view line) const;
    std::optional<alias_call> find_indexed(std::string_view line) const;

    std::vector<std::string_view> m_names;                     // distinct aliases, in order of first entry
    std::vector<std::size_t> m_entries;                        // the first entry of each name
    std::vector<std::string> m_texts;                          // each name followed by "."
    std::unordered_map<std::string_view, std::size_t> m_rank;  // name -> index in m_names
    // The names read backwards, byte by byte: node 0 is the root, an edge is keyed by
    // (node << 8 | byte), and a node ending a name holds its index in m_names.
    std::vector<std::size_t> m_node_rank;
    std::unordered_map<std::uint64_t, std::size_t> m_edges;
    bool m_use_index = false;
};

}  // namespace tolvane::ast
