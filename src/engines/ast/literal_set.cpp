// Searching a whole file for the literal texts that can make records, line by line.
#include "engines/ast/literal_set.hpp"

#include <string.h>

#include <algorithm>
#include <unordered_set>

#include "text/match.hpp"
namespace tolvane::ast {

literal_set::literal_set(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // Shortest first, so the texts most likely to cover others are kept first. Only the
    // first few kept are tried as covering texts: trying every one would make preparing a
    // configuration of thousands of texts quadratic, and a text not dropped costs only a
    // little search time. Repeats are always dropped.
    constexpr std::size_t covering_limit = 64;
    std::unordered_set<std::string_view> seen;
    std::vector<std::string> kept;
    kept.reserve(texts.size());
    for (const auto& text : texts) {
        if (text.empty()) {
            m_every_line = true;
            return;
        }
        if (!seen.insert(text).second) continue;
        const auto covering_end = kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), covering_limit));
        // A text spanning a line feed is kept: the line it starts on need not be the
        // line of the shorter text inside it.
        const bool spans_lines = text.find('\n') != std::string::npos;
        const bool covered = !spans_lines && std::any_of(kept.begin(), covering_end, [&](const std::string& shorter) {
            return text::find(text, shorter) != std::string_view::npos;
        });
        if (!covered) kept.push_back(text);
    }
    m_texts = std::move(kept);
    m_searcher = literal_searcher(m_texts);
}

bool literal_set::occurs_in(std::string_view text) const {
    if (m_every_line) return !text.empty();
    return m_searcher.occurs_in(text);
}

void literal_set::collect_lines(std::string_view text, std::vector<std::size_t>& starts) const {
    if (m_every_line) {
        collect_every_line(text, starts);
        return;
    }
    m_searcher.collect_lines(text, starts);
}

void collect_every_line(std::string_view text, std::vector<std::size_t>& starts) {
    std::size_t start = 0;
    while (start < text.size()) {
        starts.push_back(start);
        const void* feed = memchr(text.data() + start, '\n', text.size() - start);
        if (feed == nullptr) break;
        start = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
    }
}

void collect_lines_holding(std::string_view text, std::string_view needle, std::vector<std::size_t>& starts) {
    const char* base = text.data();
    std::size_t line = 0;  // always the start of a line
    while (line < text.size()) {
        const std::size_t hit = text::find(text, needle, line);
        if (hit == std::string_view::npos) break;
        // Only the span since the last known line start can hold the hit's line feed.
        const void* feed_before = memrchr(base + line, '\n', hit - line);
        const std::size_t start =
            feed_before == nullptr ? line : static_cast<std::size_t>(static_cast<const char*>(feed_before) - base) + 1;
        starts.push_back(start);
        const void* feed_after = memchr(base + hit, '\n', text.size() - hit);
        if (feed_after == nullptr) break;
        line = static_cast<std::size_t>(static_cast<const char*>(feed_after) - base) + 1;
    }
}

}  // namespace tolvane::ast
