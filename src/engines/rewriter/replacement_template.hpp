// A replacement template with `$` references to groups, read once and expanded per match.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::rewriter {

// The template rules: `$` followed by ASCII letters, digits or `_` refers to the group
// whose number (when the run is all digits) or name is the longest such run; `${name}`
// delimits the name up to the first `}`; `$$` stands for one `$`; any other `$`
// (a lone one at the end, one before another character, `${` with no `}`) stands for
// itself. A reference to a group the pattern lacks, or that took no part in a match,
// expands to nothing.
// `text` spelt so that the template rules expand it to itself: every `$` doubled.
std::string template_literal(std::string_view text);

class replacement_template {
public:
    // Reads `text` against a pattern's group count (group 0 is the whole match) and
    // its named groups.
    replacement_template(std::string_view text, std::size_t group_count,
                         const std::map<std::string, int>& named_groups);

    // Appends the expansion for one match; `groups[i]` is group i, with a null data
    // pointer for a group that took no part. `groups` holds group_count entries.
    template <class Piece>
    void expand(const Piece* groups, std::string& out) const {
        for (const part& p : m_parts) {
            if (p.group == literal_part) {
                out.append(m_literals, p.offset, p.length);
            } else if (p.group != missing_group) {
                const Piece& g = groups[p.group];
                if (g.data() != nullptr) out.append(g.data(), g.size());
            }
        }
    }

private:
    static constexpr std::size_t literal_part = static_cast<std::size_t>(-1);
    static constexpr std::size_t missing_group = static_cast<std::size_t>(-2);
    struct part {
        std::size_t group;   // a group number, or literal_part / missing_group
        std::size_t offset;  // of a literal in m_literals
        std::size_t length;
    };
    void add_literal(std::string_view s);

    std::string m_literals;
    std::vector<part> m_parts;
};

}  // namespace tolvane::rewriter
