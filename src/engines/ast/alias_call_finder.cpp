// Finding calls through aliases: one search per alias, or a tree of the reversed names for many.
#include "engines/ast/alias_call_finder.hpp"

#include <cstring>

#include "engines/ast/literal_set.hpp"
#include "text/match.hpp"
#include "text/utf8_sequence.hpp"

namespace tolvane::ast {

namespace {

constexpr std::size_t no_rank = static_cast<std::size_t>(-1);

}  // namespace

namespace detail {

bool is_word_byte(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '$' || b == '_';
}

bool accepted_start(std::string_view line, std::size_t p) {
    return p == 0 || !is_word_byte(static_cast<unsigned char>(line[p - 1]));
}

std::uint64_t edge_key(std::size_t node, char byte) {
    return static_cast<std::uint64_t>(node) << 8 | static_cast<unsigned char>(byte);
}

}  // namespace detail

alias_call_finder::alias_call_finder(const alias_list& aliases, std::size_t limit) {
    const auto& entries = aliases.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SdkAlias& entry = entries[i];
        if (entry.alias == entry.sdk) continue;
        const std::string_view name = entry.alias;
        if (!m_rank.emplace(name, m_names.size()).second) continue;
        m_names.push_back(name);
        m_entries.push_back(i);
        m_texts.push_back(entry.alias + ".");
    }
    m_use_index = m_names.size() > limit;
    if (!m_use_index) return;
    m_node_rank.push_back(no_rank);
    for (std::size_t rank = 0; rank < m_names.size(); ++rank) {
        const std::string_view name = m_names[rank];
        std::size_t node = 0;
        for (std::size_t i = name.size(); i > 0; --i) {
            const auto [edge, added] = m_edges.try_emplace(detail::edge_key(node, name[i - 1]), m_node_rank.size());
            if (added) m_node_rank.push_back(no_rank);
            node = edge->second;
        }
        m_node_rank[node] = rank;
    }
}

std::optional<alias_call> alias_call_finder::find(std::string_view line) const {
    if (m_names.empty()) return std::nullopt;
    return m_use_index ? find_indexed(line) : find_linear(line);
}

std::optional<alias_call> alias_call_finder::find_linear(std::string_view line) const {
    for (std::size_t rank = 0; rank < m_texts.size(); ++rank) {
        const std::string& text = m_texts[rank];
        std::size_t from = 0;
        while (true) {
            const auto p = text::find(line, text, from);
            if (p == std::string_view::npos) break;
            if (detail::accepted_start(line, p)) return alias_call{m_entries[rank], p};
            // Resume at the next character, not the next byte.
            from = p + 1;
            while (from < line.size() && text::detail::is_continuation(static_cast<unsigned char>(line[from]))) {
                ++from;
            }
        }
    }
    return std::nullopt;
}

// An alias is an identifier and holds no ".", so an occurrence of "alias." at p is
// exactly the text from p up to the next "." being the alias. From each "." the line is
// read backwards through the tree of reversed names, which stops at the first byte no
// name has there, at the latest at the previous ".": each byte of the line is read at
// most once, whatever the names' lengths.
std::optional<alias_call> alias_call_finder::find_indexed(std::string_view line) const {
    std::size_t best_rank = no_rank;
    std::size_t best_position = 0;
    std::size_t segment_start = 0;  // just after the previous "."
    const char* base = line.data();
    while (segment_start < line.size()) {
        const void* hit = std::memchr(base + segment_start, '.', line.size() - segment_start);
        if (hit == nullptr) break;
        const std::size_t dot = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        std::size_t node = 0;
        for (std::size_t p = dot; p > segment_start; --p) {
            const auto edge = m_edges.find(detail::edge_key(node, line[p - 1]));
            if (edge == m_edges.end()) break;
            node = edge->second;
            const std::size_t rank = m_node_rank[node];
            // Ranks only improve, so the first position of a rank is the one kept.
            if (rank >= best_rank || !detail::accepted_start(line, p - 1)) continue;
            best_rank = rank;
            best_position = p - 1;
            if (best_rank == 0) return alias_call{m_entries[0], best_position};
        }
        segment_start = dot + 1;
    }
    if (best_rank == no_rank) return std::nullopt;
    return alias_call{m_entries[best_rank], best_position};
}

}  // namespace tolvane::ast
