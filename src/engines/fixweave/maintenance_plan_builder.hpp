// The repair planner: diffs two documents, classifies every call site against every changed endpoint, assembles the
// plan.
#pragma once

#include <string_view>
#include <vector>

#include "common/outcome.hpp"
#include "engines/ast/callsite.hpp"
#include "engines/ast/scan_config.hpp"
#include "engines/fixweave/operation_index.hpp"
#include "engines/schema/schema_diff.hpp"
#include "model/plan.hpp"

namespace tolvane::fixweave {

// Reads both documents (the old one first; its message wins when both are broken),
// diffs them, and either answers Clean without touching `repo_root` or scans it with
// `config` and assembles the plan. The only failures are the readers' messages.
outcome<model::MaintenancePlan> build_maintenance_plan(std::string_view old_json, std::string_view new_json,
                                                       std::string_view repo_root, const ast::ScanConfig& config);

// The plan of a diff with no Breaking and no Warning change: status Clean, no lists.
model::MaintenancePlan clean_plan(const schema::SchemaDiff& diff);

// The plan of a diff that has Breaking or Warning changes, for the call sites of one
// scan (in scan order), with `index` built from the new document.
model::MaintenancePlan assemble_plan(const schema::SchemaDiff& diff, const std::vector<ast::Callsite>& callsites,
                                     const OperationIndex& index);

// The file, line, untrimmed line and pattern of a call site.
model::AffectedCallsite affected_callsite_from(const ast::Callsite& callsite);

// The field paths of the changes that remove a parameter or response field or change
// its type, in change order.
std::vector<std::string> verification_fields(const std::vector<schema::FieldChange>& changes);

// One target per file among an endpoint's confirmed call sites, files in the order in
// which they first occur, lines ascending and once each.
std::vector<model::PatchTarget> patch_targets_of(const schema::EndpointChange& endpoint,
                                                 const std::vector<model::AffectedCallsite>& confirmed);

}  // namespace tolvane::fixweave
