// The repair planner: diffs two documents, classifies every call site against every changed endpoint, assembles the
// plan.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"
#include "engines/ast/callsite.hpp"
#include "engines/ast/scan_config.hpp"
#include "engines/fixweave/operation_index.hpp"
#include "engines/fixweave/pattern_groups.hpp"
#include "engines/schema/schema_diff.hpp"
#include "model/plan.hpp"

namespace tolvane::fixweave {

// Reads both documents (the old one first; its message wins when both are broken),
// diffs them, and either answers Clean without touching `repo_root` or scans it with
// `config` and assembles the plan; answers the plan's text. The only failures are the
// readers' messages.
outcome<std::string> maintenance_plan_text(std::string_view old_json, std::string_view new_json,
                                           std::string_view repo_root, const ast::ScanConfig& config);

// The plan of a diff that has Breaking or Warning changes, for the call sites of one
// scan (in scan order), with `index` built from the new document. Every listed endpoint
// lists every call site, so its records refer to the texts of the diff and of the call
// sites, which must outlive it, instead of copying them; the few texts it makes itself
// (the refusals, the patch reasons) it keeps, once each.
class assembled_plan {
public:
    assembled_plan(const schema::SchemaDiff& diff, const std::vector<ast::Callsite>& callsites,
                   const OperationIndex& index);
    assembled_plan(const assembled_plan&) = delete;
    assembled_plan& operator=(const assembled_plan&) = delete;

    const model::maintenance_plan_view& records() const noexcept { return m_plan; }

private:
    void add_callsites(model::impacted_endpoint_view& endpoint, const std::vector<ast::Callsite>& callsites,
                       const std::vector<outcome_kind>& verdicts);
    void add_repairs(const schema::EndpointChange& endpoint, const model::impacted_endpoint_view& listed);
    std::string_view refusal(model::UnresolvedReason reason);
    std::string_view keep(std::string text);

    pattern_groups m_groups;
    std::deque<std::string> m_kept;  // a deque, so that keeping one more moves none
    std::array<std::string_view, model::unresolved_reason_count> m_refusals{};
    model::maintenance_plan_view m_plan;
};

// The plan of a diff with no Breaking and no Warning change: status Clean, no lists.
model::maintenance_plan_view clean_plan(const schema::SchemaDiff& diff);

// The field paths of the changes that remove a parameter or response field or change
// its type, in change order.
std::vector<std::string_view> verification_fields(const std::vector<schema::FieldChange>& changes);

// One target per file among an endpoint's confirmed call sites, files in the order in
// which they first occur, lines ascending and once each, all with the same reason and
// upstream change.
std::vector<model::patch_target_view> patch_targets_of(const std::vector<model::affected_callsite_view>& confirmed,
                                                       std::string_view reason, std::string_view upstream);

}  // namespace tolvane::fixweave
