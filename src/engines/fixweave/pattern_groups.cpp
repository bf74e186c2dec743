// Gathering the call sites of one scan by (kind, matched pattern).
#include "engines/fixweave/pattern_groups.hpp"

namespace tolvane::fixweave {

pattern_groups::pattern_groups(const std::vector<ast::Callsite>& callsites, const OperationIndex& index) {
    m_group_of_site.reserve(callsites.size());
    for (const ast::Callsite& c : callsites) {
        auto& by_pattern = m_by_kind[static_cast<std::size_t>(c.kind)];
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
