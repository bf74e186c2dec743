// One regular expression compiled with RE2: search, every match in turn, replace-all.
#include "engines/rewriter/compiled_pattern.hpp"

#include <re2/re2.h>

#include <vector>

#include "common/internal_failure.hpp"
#include "engines/rewriter/pattern_syntax.hpp"
#include "engines/rewriter/replacement_template.hpp"

namespace tolvane::rewriter {

namespace {

// Where the search resumes after a match: past its end, or one character further when
// it was empty, so the pass always moves on and never stops inside a character.
std::size_t resume_after(std::string_view text, std::size_t start, std::size_t end) {
    if (end > start || end >= text.size()) return end + (end > start ? 0 : 1);
    std::size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next;
}

}  // namespace

compiled_pattern::compiled_pattern(std::unique_ptr<re2::RE2> re) : m_re(std::move(re)) {}
compiled_pattern::compiled_pattern(compiled_pattern&&) noexcept = default;
compiled_pattern& compiled_pattern::operator=(compiled_pattern&&) noexcept = default;
compiled_pattern::~compiled_pattern() = default;

outcome<compiled_pattern> compiled_pattern::compile(std::string_view pattern) {
    re2::RE2::Options options;
    // RE2 would otherwise write its errors to standard error; ours travel as values.
    options.set_log_errors(false);
    auto re = std::make_unique<re2::RE2>(engine_pattern(pattern), options);
    if (!re->ok()) return fail(re->error());
    return compiled_pattern(std::move(re));
}

template <class Piece>
bool compiled_pattern::next_match(std::string_view text, std::size_t from, Piece* groups, int count) const {
    return m_re->Match(re2::StringPiece(text.data(), text.size()), from, text.size(), re2::RE2::UNANCHORED, groups,
                       count);
}

std::size_t compiled_pattern::end_of_last_match(std::string_view text) const {
    std::size_t last_end = std::string_view::npos;
    std::size_t from = 0;
    re2::StringPiece whole;
    while (from <= text.size() && next_match(text, from, &whole, 1)) {
        const auto start = static_cast<std::size_t>(whole.data() - text.data());
        last_end = start + whole.size();
        from = resume_after(text, start, last_end);
    }
    return last_end;
}

std::optional<std::string> compiled_pattern::replace_all(std::string_view text, std::string_view replacement) const {
    const int group_count = 1 + m_re->NumberOfCapturingGroups();
    const replacement_template expansion(replacement, static_cast<std::size_t>(group_count),
                                         m_re->NamedCapturingGroups());
    std::vector<re2::StringPiece> groups(static_cast<std::size_t>(group_count));
    if (!next_match(text, 0, groups.data(), group_count)) return std::nullopt;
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
        if (from > text.size() || !next_match(text, from, groups.data(), group_count)) break;
    }
    out.append(text, copied, std::string_view::npos);
    return out;
}

}  // namespace tolvane::rewriter
