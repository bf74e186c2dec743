// Both reports rendered from the plans of shared tables, compared as whole texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/value_writer.hpp"
#include "model/plan.hpp"
#include "reports/markdown_report.hpp"
#include "reports/trust_report.hpp"
#include "shared_tables.hpp"

namespace tolvane::reports {
namespace {

// Each case's plan, read as the module reads it, rendered and compared with its report.
void expect_reports(std::string_view table_name, std::string (*render)(const model::MaintenancePlan&)) {
    const json::value table = shared_tables::load(table_name);
    for (const json::value& c : shared_tables::cases_of(table)) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        const std::string plan_json = json::write_document(shared_tables::at(c, "plan"));
        const outcome<model::MaintenancePlan> plan = model::read_maintenance_plan(plan_json);
        ASSERT_TRUE(plan.ok()) << plan.message();
        EXPECT_EQ(render(plan.value()), shared_tables::text_at(c, "report"));
    }
}

// tests/data/markdown_reports.json, which the Python tests also render through
// render_report_markdown. Among its cases: a clean plan stops after its status whatever
// it lists; sections come and go with their own lists; counts are printed as stored,
// even when they disagree with the lists; values go in unchanged but for the trimmed
// line contents; methods are upper-cased by the full mapping.
TEST(markdown_report, shared_cases) { expect_reports("markdown_reports.json", render_markdown_report); }

// tests/data/trust_reports.json, which the Python tests also render through
// trust_report_render. Among its cases: headers follow the stored counts and listings
// the lists; the tally is in name order over every endpoint's list; totals past 64 bits
// stay exact; the status never changes the layout.
TEST(trust_report, shared_cases) { expect_reports("trust_reports.json", render_trust_report); }

}  // namespace
}  // namespace tolvane::reports
