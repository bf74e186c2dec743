// One regular expression compiled with RE2: search, every match in turn, replace-all.
#include "engines/rewriter/compiled_pattern.hpp"

#include <re2/re2.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/internal_failure.hpp"
#include "engines/rewriter/pattern_syntax.hpp"
#include "engines/rewriter/replacement_template.hpp"
#include "text/match.hpp"

namespace tolvane::rewriter {

namespace {

// Where the search resumes after a match: past its end, or one character further when
// it was empty, so the pass always moves on and never stops inside a character.
std::size_t resume_after(std::string_view text, std::size_t start, std::size_t end) {
    if (end > start) return end;
    if (end >= text.size()) return end + 1;  // past the end: the pass is over
    std::size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next;
}

}  // namespace

// One left-to-right pass over a text: finds each leftmost match at or after a position
// that only grows. With known match starts it keeps, for each literal, the next place it
// occurs, so every literal's occurrences are searched once per pass.
class compiled_pattern::search {
public:
    search(const compiled_pattern& pattern, std::string_view text)
        : m_re(*pattern.m_re),
          m_starts(pattern.m_starts),
          m_text(text.data(), text.size()),
          m_next(m_starts.literals.size(), not_searched) {}

    // Fills `groups` (`count` of them) with the leftmost match at or after `from`; false
    // when there is none.
    bool next(std::size_t from, re2::StringPiece* groups, int count) {
        if (m_starts.literals.empty()) {
            return m_re.Match(m_text, from, m_text.size(), re2::RE2::UNANCHORED, groups, count);
        }
        for (std::size_t at = candidate(from); at != std::string_view::npos; at = candidate(at + 1)) {
            if (m_re.Match(m_text, at, m_text.size(), re2::RE2::ANCHOR_START, groups, count)) return true;
        }
        return false;
    }

private:
    // The first place at or after `from` where a literal occurs (at a line start when
    // that is asked for), or npos.
    std::size_t candidate(std::size_t from) {
        const std::string_view text(m_text.data(), m_text.size());
        for (;;) {
            std::size_t first = std::string_view::npos;
            for (std::size_t i = 0; i < m_next.size(); ++i) {
                if (m_next[i] == not_searched || (m_next[i] != std::string_view::npos && m_next[i] < from)) {
                    m_next[i] = text::find(text, m_starts.literals[i], from);
                }
                first = std::min(first, m_next[i]);
            }
            if (first == std::string_view::npos || !m_starts.at_line_start || first == 0 || text[first - 1] == '\n') {
                return first;
            }
            // Not at a line start: no line start comes before the next line feed.
            const void* feed = memchr(text.data() + first, '\n', text.size() - first);
            if (feed == nullptr) return std::string_view::npos;
            from = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
        }
    }

    static constexpr std::size_t not_searched = std::string_view::npos - 1;

    const re2::RE2& m_re;
    const match_starts& m_starts;
    re2::StringPiece m_text;
    std::vector<std::size_t> m_next;  // per literal: its next occurrence found, or npos
};

compiled_pattern::compiled_pattern(std::unique_ptr<re2::RE2> re, match_starts starts)
    : m_re(std::move(re)), m_starts(std::move(starts)) {}
compiled_pattern::compiled_pattern(compiled_pattern&&) noexcept = default;
compiled_pattern& compiled_pattern::operator=(compiled_pattern&&) noexcept = default;
compiled_pattern::~compiled_pattern() = default;

outcome<compiled_pattern> compiled_pattern::compile(std::string_view pattern, match_starts starts) {
    re2::RE2::Options options;
    // RE2 would otherwise write its errors to standard error; ours travel as values.
    options.set_log_errors(false);
    auto re = std::make_unique<re2::RE2>(engine_pattern(pattern), options);
    if (!re->ok()) return fail(re->error());
    return compiled_pattern(std::move(re), std::move(starts));
}

std::size_t compiled_pattern::end_of_last_match(std::string_view text, std::size_t from) const {
    std::size_t last_end = std::string_view::npos;
    re2::StringPiece whole;
    search pass(*this, text);
    while (from <= text.size() && pass.next(from, &whole, 1)) {
        const auto start = static_cast<std::size_t>(whole.data() - text.data());
        last_end = start + whole.size();
        from = resume_after(text, start, last_end);
    }
    return last_end;
}

std::size_t compiled_pattern::end_of_match_at(std::string_view text, std::size_t at) const {
    re2::StringPiece whole;
    if (!m_re->Match(re2::StringPiece(text.data(), text.size()), at, text.size(), re2::RE2::ANCHOR_START, &whole, 1)) {
        return std::string_view::npos;
    }
    return static_cast<std::size_t>(whole.data() - text.data()) + whole.size();
}

std::optional<std::string> compiled_pattern::replace_all(std::string_view text, std::string_view replacement) const {
    const int group_count = 1 + m_re->NumberOfCapturingGroups();
    const replacement_template expansion(replacement, static_cast<std::size_t>(group_count),
                                         m_re->NamedCapturingGroups());
    std::vector<re2::StringPiece> groups(static_cast<std::size_t>(group_count));
    search pass(*this, text);
    if (!pass.next(0, groups.data(), group_count)) return std::nullopt;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;  // text before this offset is already in `out`
    for (;;) {
        const auto start = static_cast<std::size_t>(groups[0].data() - text.data());
        const std::size_t end = start + groups[0].size();
        TOLVANE_CHECK(start >= copied && end <= text.size(), "a match lies outside the text searched");
        out.append(text, copied, start - copied);
        expansion.expand(groups.data(), out);
        copied = end;
        const std::size_t from = resume_after(text, start, end);
        if (from > text.size() || !pass.next(from, groups.data(), group_count)) break;
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

}  // namespace tolvane::rewriter
