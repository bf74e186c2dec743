// One regular expression compiled with RE2: search, every match in turn, replace-all.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"

namespace re2 {
class RE2;
}

namespace tolvane::rewriter {

// Where every match of a pattern begins: with one of `literals`, and with `at_line_start`
// also at the start of the text or after a line feed. Knowing it, the search tries the
// pattern anchored at those places only, found with memmem, instead of running RE2's
// unanchored search over every byte; the matches are the same, since the leftmost match
// is the one at the first place where an anchored match exists. RE2 finds a literal
// prefix by itself, but not a choice of several, nor one behind `^` in multi-line mode.
struct match_starts {
    std::vector<std::string_view> literals;  // none: any place
    bool at_line_start = false;
};

// A pattern compiled in RE2's UTF-8 mode with leftmost-first matching (the match and
// the groups a backtracking matcher would choose) in time linear in the text, with
// `\s` meaning Unicode white space (see engine_pattern). RE2's default memory budget
// is kept; when its DFA runs short, RE2 goes on with a slower matcher that is still
// linear, so results never depend on the budget.
class compiled_pattern {
public:
    // The compiled pattern, or RE2's own error text when it does not compile. `starts`
    // must hold for every match the pattern can have.
    static outcome<compiled_pattern> compile(std::string_view pattern, match_starts starts = {});

    compiled_pattern(compiled_pattern&&) noexcept;
    compiled_pattern& operator=(compiled_pattern&&) noexcept;
    ~compiled_pattern();

    // The end of the last of the non-overlapping matches found from `from` (a position
    // between characters of `text`) to its end, or npos when there is none.
    std::size_t end_of_last_match(std::string_view text, std::size_t from = 0) const;

    // The end of the match that begins at `at`, or npos when none begins there.
    std::size_t end_of_match_at(std::string_view text, std::size_t at) const;

    // `text` with every non-overlapping match, found in one pass from left to right,
    // replaced by the expansion of `replacement` (the `$` rules of
    // replacement_template); replaced text is not searched again. Nothing when the
    // pattern matches nowhere in `text`.
    std::optional<std::string> replace_all(std::string_view text, std::string_view replacement) const;

private:
    class search;
    compiled_pattern(std::unique_ptr<re2::RE2> re, match_starts starts);

    std::unique_ptr<re2::RE2> m_re;
    match_starts m_starts;
};

}  // namespace tolvane::rewriter
