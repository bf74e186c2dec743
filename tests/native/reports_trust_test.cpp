// The trust report rendered from the plans of a shared table, compared as whole texts.
#include <gtest/gtest.h>

#include <string>

#include "json/value_writer.hpp"
#include "model/plan.hpp"
#include "reports/trust_report.hpp"
#include "shared_tables.hpp"

namespace tolvane::reports {
namespace {

// The plans and reports of tests/data/trust_reports.json, which the Python tests also
// render through trust_report_render. Among them: headers follow the stored counts and
// listings the lists; the tally is in name order over every endpoint's list; totals
// past 64 bits stay exact; the status never changes the layout.
TEST(trust_report, shared_cases) {
    const json::value table = shared_tables::load("trust_reports.json");
    for (const json::value& c : shared_tables::cases_of(table)) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        const outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(json::write_document(*c.find("plan")));
        ASSERT_TRUE(plan.ok()) << plan.message();
        EXPECT_EQ(render_trust_report(plan.value()), shared_tables::text_at(c, "report"));
    }
}

}  // namespace
}  // namespace tolvane::reports
