// The Markdown report rendered from the plans of a shared table, compared as whole texts.
#include <gtest/gtest.h>

#include <string>

#include "json/value_writer.hpp"
#include "model/plan.hpp"
#include "reports/markdown_report.hpp"
#include "shared_tables.hpp"

namespace tolvane::reports {
namespace {

// The plans and reports of tests/data/markdown_reports.json, which the Python tests also
// render through render_report_markdown. Among them: a clean plan stops after its
// status whatever it lists; sections come and go with their own lists; counts are
// printed as stored, even when they disagree with the lists; values go in unchanged but
// for the trimmed line contents; methods are upper-cased by the full mapping.
TEST(markdown_report, shared_cases) {
    const json::value table = shared_tables::load("markdown_reports.json");
    for (const json::value& c : shared_tables::cases_of(table)) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        const outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(json::write_document(*c.find("plan")));
        ASSERT_TRUE(plan.ok()) << plan.message();
        EXPECT_EQ(render_markdown_report(plan.value()), shared_tables::text_at(c, "report"));
    }
}

}  // namespace
}  // namespace tolvane::reports
