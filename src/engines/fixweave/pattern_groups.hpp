// The call sites of one scan gathered by (kind, matched pattern), so that each group is judged once per endpoint.
#pragma once

#include <cstddef>
#include <vector>

#include "engines/ast/callsite.hpp"
#include "engines/fixweave/callsite_classifier.hpp"
#include "engines/fixweave/operation_index.hpp"

namespace tolvane::fixweave {

// Every member of a group gets the same verdict against an endpoint. Groups are numbered
// in the order in which their first member occurs; they refer to the call sites' patterns.
class pattern_groups {
public:
    pattern_groups(const std::vector<ast::Callsite>& callsites, const OperationIndex& index);

    std::size_t size() const noexcept { return m_groups.size(); }
    const prepared_pattern& group(std::size_t g) const { return m_groups[g]; }
    std::size_t members(std::size_t g) const { return m_sizes[g]; }
    std::size_t group_of(std::size_t site) const { return m_group_of_site[site]; }

private:
    std::vector<prepared_pattern> m_groups;
    std::vector<std::size_t> m_sizes;
    std::vector<std::size_t> m_group_of_site;
};

}  // namespace tolvane::fixweave
