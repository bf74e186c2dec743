// A value outside its enumeration, wherever it is named or written, is a broken invariant.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/internal_failure.hpp"
#include "engines/ast/callsite.hpp"
#include "engines/schema/diff_writer.hpp"
#include "json/error.hpp"
#include "model/plan.hpp"
#include "reports/markdown_report.hpp"
#include "reports/trust_report.hpp"

namespace model = tolvane::model;

namespace {

// A plan with one endpoint holding one unresolved call site, each enumeration valid.
model::MaintenancePlan plan_with_endpoint() {
    // Status is ActionRequired rather than Clean, since the Markdown report stops after the status
    // line of a clean plan and would never reach the endpoint's severity.
    model::MaintenancePlan plan;
    plan.status = model::PlanStatus::ActionRequired;
    model::ImpactedEndpoint e;
    e.path = "/v1/a";
    e.method = "get";
    e.severity = model::Severity::Breaking;
    e.unresolvable_count = 1;
    // The values follow UnresolvedCallsite's field order: reason, file path, line number, source
    // text, provider, an empty inferred operation, confidence evidence, then why autofix is
    // disabled. The unresolvable_count of 1 matches this one entry.
    e.unresolved_callsites = {{model::UnresolvedReason::CustomWrapper, "a.ts", 1, "x", "P", {}, "e", "w"}};
    plan.impacted_endpoints = {e};
    return plan;
}

// Each with_ helper changes a single enumeration in the otherwise valid plan, so any failure can
// only come from that field.
model::MaintenancePlan with_status(model::PlanStatus status) {
    model::MaintenancePlan plan = plan_with_endpoint();
    plan.status = status;
    return plan;
}

model::MaintenancePlan with_severity(model::Severity severity) {
    model::MaintenancePlan plan = plan_with_endpoint();
    plan.impacted_endpoints[0].severity = severity;
    return plan;
}

// Index 0 exists because plan_with_endpoint always builds exactly one endpoint holding one
// unresolved call site.
model::MaintenancePlan with_reason(model::UnresolvedReason reason) {
    model::MaintenancePlan plan = plan_with_endpoint();
    plan.impacted_endpoints[0].unresolved_callsites[0].reason = reason;
    return plan;
}

// One endpoint change for /v1/a that holds a single field change, so write_schema_diff meets the
// given severity exactly once.
tolvane::schema::SchemaDiff diff_with_severity(model::Severity severity) {
    tolvane::schema::SchemaDiff diff;
    tolvane::schema::FieldChange change;
    change.severity = severity;
    diff.endpoint_changes = {{"/v1/a", "get", {change}}};
    return diff;
}

// A label for the failure report, paired with a call that must throw internal_failure_error.
struct out_of_range_case {
    const char* name;
    std::function<void()> use;
};

// The first value past each enumeration, and one far past it.
const model::PlanStatus bad_status = static_cast<model::PlanStatus>(3);
// Severity uses 200, far past its three values Info, Warning and Breaking. The severity_name case
// casts 3 directly, so both the nearest and a distant bad value are tried.
const model::Severity bad_severity = static_cast<model::Severity>(200);
// The plan tests name thirteen reasons, numbered 0 to 12, so 13 is the first value past them.
const model::UnresolvedReason bad_reason = static_cast<model::UnresolvedReason>(13);

// Five cases call the name functions directly. The other seven pass the bad value through writers
// and renderers, which must raise the same failure instead of printing anything for it.
const out_of_range_case out_of_range_cases[] = {
    {"severity_name", [] { (void)model::severity_name(static_cast<model::Severity>(3)); }},
    {"plan_status_name", [] { (void)model::plan_status_name(bad_status); }},
    {"unresolved_reason_name", [] { (void)model::unresolved_reason_name(bad_reason); }},
    {"callsite_kind_name", [] { (void)tolvane::ast::callsite_kind_name(static_cast<tolvane::ast::CallsiteKind>(4)); }},
    {"json_error_text", [] { (void)tolvane::json::error_text(tolvane::json::error_code::error_code_count); }},
    {"plan_status_written", [] { (void)model::write_maintenance_plan(with_status(bad_status)); }},
    {"severity_written", [] { (void)model::write_maintenance_plan(with_severity(bad_severity)); }},
    {"reason_written", [] { (void)model::write_maintenance_plan(with_reason(bad_reason)); }},
    {"diff_severity_written", [] { (void)tolvane::schema::write_schema_diff(diff_with_severity(bad_severity)); }},
    {"markdown_status", [] { (void)tolvane::reports::render_markdown_report(with_status(bad_status)); }},
    {"markdown_severity", [] { (void)tolvane::reports::render_markdown_report(with_severity(bad_severity)); }},
    {"trust_report_reason", [] { (void)tolvane::reports::render_trust_report(with_reason(bad_reason)); }},
};

TEST(enum_range, a_value_outside_its_enumeration_is_an_internal_failure) {
    // The valid plan passes everywhere, so each failure below is the bad value's own.
    (void)model::write_maintenance_plan(plan_with_endpoint());
    (void)tolvane::reports::render_markdown_report(plan_with_endpoint());
    (void)tolvane::reports::render_trust_report(plan_with_endpoint());
    (void)tolvane::schema::write_schema_diff(diff_with_severity(model::Severity::Warning));
    // A case that returns normally is reported by its name. Any other exception type escapes the
    // catch, and gtest then fails the test as an uncaught exception.
    for (const out_of_range_case& c : out_of_range_cases) {
        try {
            c.use();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const tolvane::internal_failure_error& e) {
            // Every path must give this one text, whichever enumeration or caller produced it.
            EXPECT_EQ(e.text(), "enumeration value out of range") << c.name;
        }
    }
}

}  // namespace
