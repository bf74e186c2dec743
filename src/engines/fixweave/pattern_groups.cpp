// Gathering the call sites of one scan by (kind, matched pattern).
#include "engines/fixweave/pattern_groups.hpp"

#include <array>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "common/enum_text.hpp"

namespace tolvane::fixweave {

pattern_groups::pattern_groups(const std::vector<ast::Callsite>& callsites, const OperationIndex& index) {
    // The groups by pattern, one map per kind, serve only this gathering.
    std::array<std::unordered_map<std::string_view, std::size_t>, std::size(ast::detail::callsite_kind_names)> by_kind;
    m_group_of_site.reserve(callsites.size());
    for (const ast::Callsite& c : callsites) {
        auto& by_pattern = row_of(by_kind, c.kind);
        auto [slot, added] = by_pattern.try_emplace(c.matched_pattern, m_groups.size());
        if (added) {
            m_groups.emplace_back(c.kind, c.matched_pattern, index);
            m_sizes.push_back(0);
        }
        m_group_of_site.push_back(slot->second);
        ++m_sizes[slot->second];
    }
}

}  // namespace tolvane::fixweave
