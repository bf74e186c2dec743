// Plan views: a plan given as views is written exactly as the same plan given as owned records.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/plan.hpp"

namespace model = tolvane::model;

namespace {

// Texts that exercise the writer's escapes and the views' lengths: empty, short enough
// to sit inside a std::string, quotes, control bytes, non-ASCII, long.
const std::vector<std::string> sample_texts = {
    "",
    "a",
    "src/app/pay.ts",
    "  await client.charges.create({ amount: 1 });",
    "say \"hi\"\\ now",
    std::string("nul\0byte\ttab\x01\x1f", 14),
    "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
    std::string(300, 'x'),
};

// Plans drawn from one seed: every list empty or not, every optional set or not.
class plan_maker {
public:
    // Each plan is rebuilt from its seed alone, so a failure can be reproduced from the seed it
    // prints.
    explicit plan_maker(std::uint32_t seed) : m_random(seed) {}

    // Fields are drawn in a fixed order, so the same seed always gives the same plan. PlanStatus
    // is picked from its three values.
    model::MaintenancePlan plan() {
        model::MaintenancePlan p;
        p.status = pick_enum<model::PlanStatus>(3);
        p.api_name = text();
        p.old_version = text();
        p.new_version = text();
        p.breaking_changes = number();
        p.total_affected_files = number();
        p.total_affected_callsites = number();
        // below(4) gives 0 to 3, so a list may be empty, and counting down runs the body that many
        // times.
        for (std::size_t i = below(4); i > 0; --i) p.impacted_endpoints.push_back(endpoint());
        for (std::size_t i = below(4); i > 0; --i) {
            p.patch_targets.push_back({text(), numbers(), text(), text()});
        }
        for (std::size_t i = below(3); i > 0; --i) p.verification_specs.push_back({text(), text(), texts()});
        return p;
    }

private:
    model::ImpactedEndpoint endpoint() {
        model::ImpactedEndpoint e;
        e.path = text();
        e.method = text();
        e.change_summary = texts();
        e.severity = pick_enum<model::Severity>(3);
        for (std::size_t i = below(5); i > 0; --i) e.affected_callsites.push_back(affected());
        e.confirmed_count = number();
        e.false_positive_count = number();
        e.unresolvable_count = number();
        e.total_sdk_references = number();
        for (std::size_t i = below(5); i > 0; --i) e.unresolved_callsites.push_back(unresolved());
        for (std::size_t i = below(5); i > 0; --i) e.provably_unaffected_callsites.push_back(affected());
        return e;
    }

    // number() also supplies the line number, so line numbers include 0 and the 64-bit maximum.
    model::AffectedCallsite affected() { return {text(), number(), text(), text()}; }

    model::UnresolvedCallsite unresolved() {
        model::UnresolvedCallsite u{pick_enum<model::UnresolvedReason>(model::unresolved_reason_count),
                                    text(),
                                    number(),
                                    text(),
                                    text(),
                                    std::nullopt,
                                    text(),
                                    text()};
        // Setting inferred_operation half the time makes the views carry both the present and the
        // absent case.
        if (below(2) == 1) u.inferred_operation = text();
        return u;
    }

    // Returns a value from 0 to n-1 inclusive, so n must be at least 1, which every call here
    // satisfies.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    template <class E>
    E pick_enum(std::size_t n) {
        return static_cast<E>(below(n));
    }
    // Returns a reference into sample_texts, which outlives every plan. Assigning it to a
    // std::string field copies it.
    const std::string& text() { return sample_texts[below(sample_texts.size())]; }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (std::size_t i = below(4); i > 0; --i) out.push_back(text());
        return out;
    }
    model::count number() {
        const model::count edges[] = {0, 1, 9, 10, UINT64_MAX};
        // Half the draws come from the edge list and half from the full 64-bit range.
        return below(2) == 0 ? edges[below(5)] : std::uniform_int_distribution<model::count>()(m_random);
    }
    std::vector<model::count> numbers() {
        std::vector<model::count> out;
        for (std::size_t i = below(4); i > 0; --i) out.push_back(number());
        return out;
    }

    std::mt19937 m_random;
};

// The views of a plan's records, field by field; declared first, as they call each other.
model::affected_callsite_view view_of(const model::AffectedCallsite& c);
model::unresolved_callsite_view view_of(const model::UnresolvedCallsite& c);
model::impacted_endpoint_view view_of(const model::ImpactedEndpoint& e);
model::patch_target_view view_of(const model::PatchTarget& t);
model::verification_spec_view view_of(const model::VerificationSpec& s);

// The views point into `texts`, so the owned record must outlive them. In the test it is a named
// const that lasts the whole loop body.
std::vector<std::string_view> views_of(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

model::affected_callsite_view view_of(const model::AffectedCallsite& c) {
    return {c.file_path, c.line_number, c.line_content, c.matched_pattern};
}

model::unresolved_callsite_view view_of(const model::UnresolvedCallsite& c) {
    model::unresolved_callsite_view v{c.reason,   c.file_path,  c.line_number,         c.source_text,
                                      c.provider, std::nullopt, c.confidence_evidence, c.why_autofix_disabled};
    if (c.inferred_operation) v.inferred_operation = *c.inferred_operation;
    return v;
}

template <class From>
auto views_of(const std::vector<From>& records) {
    // The element type is taken from the matching view_of overload, which is why every overload is
    // declared before this template.
    std::vector<decltype(view_of(records.front()))> out;
    for (const From& r : records) out.push_back(view_of(r));
    return out;
}

model::impacted_endpoint_view view_of(const model::ImpactedEndpoint& e) {
    return {e.path,
            e.method,
            views_of(e.change_summary),
            e.severity,
            views_of(e.affected_callsites),
            e.confirmed_count,
            e.false_positive_count,
            e.unresolvable_count,
            e.total_sdk_references,
            views_of(e.unresolved_callsites),
            views_of(e.provably_unaffected_callsites)};
}

model::patch_target_view view_of(const model::PatchTarget& t) {
    return {t.file_path, t.line_numbers, t.reason, t.upstream_change};
}

model::verification_spec_view view_of(const model::VerificationSpec& s) {
    return {s.endpoint, s.method, views_of(s.fields_to_verify)};
}

model::maintenance_plan_view view_of(const model::MaintenancePlan& p) {
    return {p.status,
            p.api_name,
            p.old_version,
            p.new_version,
            p.breaking_changes,
            p.total_affected_files,
            p.total_affected_callsites,
            views_of(p.impacted_endpoints),
            views_of(p.patch_targets),
            views_of(p.verification_specs)};
}

// For 200 seeds, the view must write byte for byte what the owned plan writes, and that text must
// read back equal to the owned plan.
TEST(plan_view, is_written_as_the_owned_plan_and_reads_back_as_it) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const model::MaintenancePlan owned = plan_maker(seed).plan();
        const std::string text = model::write_maintenance_plan(owned);
        // view_of(owned) is a temporary whose views point into owned; it lives until the end of
        // the full expression, past the write.
        ASSERT_EQ(model::write_maintenance_plan(view_of(owned)), text) << "seed " << seed;
        auto back = model::read_maintenance_plan(text);
        ASSERT_TRUE(back.ok()) << "seed " << seed << ": " << back.message();
        ASSERT_EQ(back.value(), owned) << "seed " << seed;
    }
}

// A default view must be written exactly like a default owned plan.
TEST(plan_view, empty_plan_is_written_as_the_owned_one) {
    EXPECT_EQ(model::write_maintenance_plan(model::maintenance_plan_view{}),
              model::write_maintenance_plan(model::MaintenancePlan{}));
}

}  // namespace
