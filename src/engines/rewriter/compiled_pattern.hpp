// One regular expression compiled with RE2: search, every match in turn, replace-all.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.hpp"

namespace re2 {
class RE2;
}

namespace tolvane::rewriter {

// A pattern compiled in RE2's UTF-8 mode with leftmost-first matching (the match and
// the groups a backtracking matcher would choose) in time linear in the text, with
// `\s` meaning Unicode white space (see engine_pattern). RE2's default memory budget
// is kept; when its DFA runs short, RE2 goes on with a slower matcher that is still
// linear, so results never depend on the budget.
class compiled_pattern {
public:
    // The compiled pattern, or RE2's own error text when it does not compile.
    static outcome<compiled_pattern> compile(std::string_view pattern);

    compiled_pattern(compiled_pattern&&) noexcept;
    compiled_pattern& operator=(compiled_pattern&&) noexcept;
    ~compiled_pattern();

    // The end of the last of the non-overlapping matches found from the start of `text`
    // to its end, or npos when there is none.
    std::size_t end_of_last_match(std::string_view text) const;

    // `text` with every non-overlapping match, found in one pass from left to right,
    // replaced by the expansion of `replacement` (the `$` rules of
    // replacement_template); replaced text is not searched again. Nothing when the
    // pattern matches nowhere in `text`.
    std::optional<std::string> replace_all(std::string_view text, std::string_view replacement) const;

private:
    explicit compiled_pattern(std::unique_ptr<re2::RE2> re);
    // Finds the leftmost match at or after `from`, filling `groups` (`count` of them);
    // false when there is none.
    template <class Piece>
    bool next_match(std::string_view text, std::size_t from, Piece* groups, int count) const;

    std::unique_ptr<re2::RE2> m_re;
};

}  // namespace tolvane::rewriter
