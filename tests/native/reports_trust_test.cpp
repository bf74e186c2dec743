// The trust report rendered from plan records built in memory, compared as whole texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "reports/trust_report.hpp"
#include "reports_fixtures.hpp"

namespace tolvane::reports {
namespace {

using namespace testing;
using model::PlanStatus;
using R = model::UnresolvedReason;

const std::string banner(80, '=');
const std::string opening = banner + "\nUPSTREAM CONTRACT DRIFT: Payments API\n" + banner + "\n\n";
const std::string closing = banner + "\n";

const std::string evidence_and_action =
    "  Evidence:\n"
    "  - SDK operation resolved\n"
    "  - HTTP method matched\n"
    "  - Endpoint path matched\n"
    "  - Changed parameter or response field verified\n"
    "  - Surgical patch rule available\n\n"
    "  Action:\n"
    "  Surgical patch generated & queued for isolated verification.\n\n";
const std::string rejection =
    "  Reason:\n"
    "  SDK reference resolves to a different API operation.\n\n"
    "  Action:\n"
    "  Zero change required. Proactively rejected from patch queue.\n\n";
const std::string quarantine =
    "  Auto-fix:\n"
    "  DISABLED (Evidence threshold not met. Quarantined for safety.)\n\n"
    "  Reason:\n"
    "  Static AST cannot prove target API contract without runtime traces.\n\n";

const std::string no_confirmed = "[CONFIRMED AFFECTED] 0 callsites\n\n  (None)\n\n---\n\n";
const std::string no_unaffected = "[PROVABLY UNAFFECTED] 0 callsites\n\n  (None)\n\n---\n\n";
const std::string no_unresolved = "[UNRESOLVED: HUMAN REVIEW REQUIRED] 0 references\n\n  (None)\n\n";

TEST(trust_report, no_endpoints) {
    EXPECT_EQ(render_trust_report(plan(PlanStatus::NoImpact)),
              opening + no_confirmed + no_unaffected + no_unresolved + closing);
}

// Headers follow the stored counts, listings follow the lists, and the tally is in
// name order (not declaration order) over every endpoint's list.
TEST(trust_report, every_section_listed) {
    model::MaintenancePlan p = plan(PlanStatus::ActionRequired);

    model::ImpactedEndpoint charges = endpoint("get", "/v1/charges", 1, 2, 1);
    charges.affected_callsites = {site("src/pay.ts", 12, "not shown", "not shown")};
    charges.provably_unaffected_callsites = {site("src/list.ts", 4, "", "charges.list"),
                                             site("src/b.py", 9, "", "a`b")};
    charges.unresolved_callsites = {unresolved(R::MissingSpecMapping), unresolved(R::ImportReference)};

    // Counted but listing nothing: the line after METHOD and path is the evidence.
    model::ImpactedEndpoint refunds = endpoint("\u00DFpost", "/v1/refunds", 2, 0, 3);
    refunds.unresolved_callsites = {unresolved(R::CustomWrapper), unresolved(R::AmbiguousOperation),
                                    unresolved(R::MissingSpecMapping)};

    // Listed entries with zero counts are skipped in the first two sections, but
    // their unresolved entries still join the tally.
    model::ImpactedEndpoint skipped = endpoint("put", "/v1/skipped", 0, 0, 0);
    skipped.affected_callsites = {site("hidden.ts", 1)};
    skipped.provably_unaffected_callsites = {site("hidden.ts", 2, "", "p")};
    skipped.unresolved_callsites = {unresolved(R::ImportReference)};

    p.impacted_endpoints = {charges, refunds, skipped};

    const std::string expected =
        opening +
        "[CONFIRMED AFFECTED] 3 callsites\n\n"
        "GET /v1/charges\n"
        "  src/pay.ts:L12\n" +
        evidence_and_action +
        "SSPOST /v1/refunds\n" + evidence_and_action +
        "---\n\n"
        "[PROVABLY UNAFFECTED] 2 callsites\n\n"
        "Target Endpoint: GET /v1/charges\n"
        "  src/list.ts:L4 (`charges.list`)\n"
        "  src/b.py:L9 (`a`b`)\n" +
        rejection +
        "---\n\n"
        "[UNRESOLVED: HUMAN REVIEW REQUIRED] 4 references\n\n"
        "  AmbiguousOperation: 1\n"
        "  CustomWrapper: 1\n"
        "  ImportReference: 2\n"
        "  MissingSpecMapping: 2\n"
        "\n" +
        quarantine + closing;
    EXPECT_EQ(render_trust_report(p), expected);
}

TEST(trust_report, unresolved_total_zero_ignores_listed_entries) {
    model::MaintenancePlan p = plan(PlanStatus::NoImpact);
    model::ImpactedEndpoint e = endpoint("get", "/a", 0, 0, 0);
    e.unresolved_callsites = {unresolved(R::TypeReference)};
    p.impacted_endpoints = {e};
    EXPECT_EQ(render_trust_report(p), opening + no_confirmed + no_unaffected + no_unresolved + closing);
}

TEST(trust_report, unresolved_total_without_entries_has_empty_tally) {
    model::MaintenancePlan p = plan(PlanStatus::NoImpact);
    p.impacted_endpoints = {endpoint("get", "/a", 0, 0, 2)};
    EXPECT_EQ(render_trust_report(p), opening + no_confirmed + no_unaffected +
                                          "[UNRESOLVED: HUMAN REVIEW REQUIRED] 2 references\n\n\n" +
                                          quarantine + closing);
}

// Every reason name is tallied under its own name, in ascending byte order.
TEST(trust_report, all_thirteen_reasons_in_name_order) {
    model::MaintenancePlan p = plan(PlanStatus::NoImpact);
    model::ImpactedEndpoint e = endpoint("get", "/a", 0, 0, 13);
    for (int r = 12; r >= 0; --r) e.unresolved_callsites.push_back(unresolved(static_cast<R>(r)));
    p.impacted_endpoints = {e};
    const std::string tally =
        "  AmbiguousOperation: 1\n  CustomWrapper: 1\n  DynamicEndpointConstruction: 1\n"
        "  DynamicMethodChain: 1\n  GeneratedCode: 1\n  GenericHttpClient: 1\n"
        "  ImportReference: 1\n  InsufficientEvidence: 1\n  MissingSpecMapping: 1\n"
        "  ReflectionOrMetaprogramming: 1\n  RuntimeOnlyDependency: 1\n  TypeReference: 1\n"
        "  UnsupportedLanguageConstruct: 1\n";
    EXPECT_EQ(render_trust_report(p), opening + no_confirmed + no_unaffected +
                                          "[UNRESOLVED: HUMAN REVIEW REQUIRED] 13 references\n\n" + tally +
                                          "\n" + quarantine + closing);
}

// Stored counts may add up past 64 bits; the totals stay exact, so a sum that would
// wrap to 0 still lists its endpoints instead of claiming "(None)".
TEST(trust_report, totals_beyond_sixty_four_bits_stay_exact) {
    model::MaintenancePlan p = plan(PlanStatus::ActionRequired);
    p.impacted_endpoints = {endpoint("get", "/a", UINT64_MAX, UINT64_MAX, UINT64_MAX),
                            endpoint("get", "/b", 1, UINT64_MAX, UINT64_MAX)};
    const std::string report = render_trust_report(p);
    EXPECT_NE(report.find("[CONFIRMED AFFECTED] 18446744073709551616 callsites\n\nGET /a\n"), std::string::npos);
    EXPECT_NE(report.find("[PROVABLY UNAFFECTED] 36893488147419103230 callsites\n\n"), std::string::npos);
    EXPECT_NE(report.find("[UNRESOLVED: HUMAN REVIEW REQUIRED] 36893488147419103230 references\n\n\n"),
              std::string::npos);
}

// The status never changes the layout.
TEST(trust_report, clean_plan_renders_like_any_other) {
    model::MaintenancePlan p = plan(PlanStatus::Clean);
    model::ImpactedEndpoint e = endpoint("get", "/a", 1);
    e.affected_callsites = {site("f.ts", 7)};
    p.impacted_endpoints = {e};
    EXPECT_EQ(render_trust_report(p), opening + "[CONFIRMED AFFECTED] 1 callsites\n\nGET /a\n  f.ts:L7\n" +
                                          evidence_and_action + "---\n\n" + no_unaffected + no_unresolved +
                                          closing);
}

}  // namespace
}  // namespace tolvane::reports
