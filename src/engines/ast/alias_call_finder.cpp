// Finding calls through aliases: one search per alias, or an index of the names for many.
#include "engines/ast/alias_call_finder.hpp"

#include <cstring>

namespace tolvane::ast {

namespace detail {

bool is_word_byte(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '$' || b == '_';
}

bool is_continuation_byte(unsigned char b) { return (b & 0xC0) == 0x80; }

bool accepted_start(std::string_view line, std::size_t p) {
    return p == 0 || !is_word_byte(static_cast<unsigned char>(line[p - 1]));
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
        if (name.size() > m_longest) m_longest = name.size();
    }
    m_use_index = m_names.size() > limit;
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
            const auto p = line.find(text, from);
            if (p == std::string_view::npos) break;
            if (detail::accepted_start(line, p)) return alias_call{m_entries[rank], p};
            // Resume at the next character, not the next byte.
            from = p + 1;
            while (from < line.size() && detail::is_continuation_byte(static_cast<unsigned char>(line[from]))) {
                ++from;
            }
        }
    }
    return std::nullopt;
}

// An alias is an identifier and holds no ".", so an occurrence of "alias." at p is
// exactly the text from p up to the next "." being the alias. Each "." is looked back
// from, over at most the longest alias, trying only the starts the rule accepts.
std::optional<alias_call> alias_call_finder::find_indexed(std::string_view line) const {
    std::size_t best_rank = m_names.size();
    std::size_t best_position = 0;
    std::size_t segment_start = 0;  // just after the previous "."
    const char* base = line.data();
    while (segment_start < line.size()) {
        const void* hit = std::memchr(base + segment_start, '.', line.size() - segment_start);
        if (hit == nullptr) break;
        const std::size_t dot = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        const std::size_t lowest = dot - segment_start > m_longest ? dot - m_longest : segment_start;
        for (std::size_t p = lowest; p < dot; ++p) {
            if (detail::is_continuation_byte(static_cast<unsigned char>(line[p]))) continue;
            if (!detail::accepted_start(line, p)) continue;
            const auto found = m_rank.find(line.substr(p, dot - p));
            if (found == m_rank.end() || found->second >= best_rank) continue;
            best_rank = found->second;
            best_position = p;
            if (best_rank == 0) return alias_call{m_entries[0], best_position};
        }
        segment_start = dot + 1;
    }
    if (best_rank == m_names.size()) return std::nullopt;
    return alias_call{m_entries[best_rank], best_position};
}

}  // namespace tolvane::ast
