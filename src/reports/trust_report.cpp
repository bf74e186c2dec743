// Renders a maintenance plan as the plain-text trust report between two banners.
#include "reports/trust_report.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/enum_text.hpp"
#include "reports/report_text.hpp"
#include "text/unicode.hpp"

namespace tolvane::reports {

namespace detail {

using namespace std::string_view_literals;

// Sizes per_reason; each reason's index picks its slot.
constexpr std::size_t reason_count = model::unresolved_reason_count;

// Section totals are exact: they are kept in 128 bits, so stored counts that add up
// past the 64-bit range still print their true sum (and a sum is 0 only when every
// count is 0).
using total = unsigned __int128;

// Everything the headers need before the first section is written, gathered in one
// pass over the endpoints.
struct tallies {
    // The three totals add up the endpoints' stored counts, not the lengths of their callsite
    // lists.
    total confirmed = 0;
    total unaffected = 0;
    total unresolved = 0;
    // Counts entries of unresolved_callsites, so these numbers follow the list and need not add up
    // to the stored unresolved total.
    std::array<std::size_t, reason_count> per_reason{};
};

// Endpoints with confirmed counts 2 and 3 give confirmed 5. The headers need these totals before
// any listing is written.
tallies tally(const model::MaintenancePlan& plan) {
    tallies t;
    for (const model::ImpactedEndpoint& e : plan.impacted_endpoints) {
        t.confirmed += e.confirmed_count;
        t.unaffected += e.false_positive_count;
        t.unresolved += e.unresolvable_count;
        for (const model::UnresolvedCallsite& u : e.unresolved_callsites) {
            // The slot index comes from enum_index bounded by reason_count.
            ++t.per_reason[enum_index(u.reason, reason_count)];
        }
    }
    return t;
}

void append_banner(std::string& out) {
    // A line of 80 '=' characters opens and closes the report and encloses the title.
    out.append(80, '=');
    out += '\n';
}

void append_endpoint_line(std::string& out, const model::ImpactedEndpoint& e) {
    text::append_upper(out, e.method);
    out += ' ';
    out += e.path;
    out += '\n';
}

// A section's heading with its total; "(None)" stands for the listing when the total
// is 0. Whether the listing follows.
bool append_heading(std::string& out, std::string_view heading, total count, std::string_view unit) {
    out += heading;
    append_decimal(out, count);
    out += unit;
    // A total of 0 writes, for example, "[CONFIRMED AFFECTED] 0 callsites\n\n  (None)\n\n", and
    // the caller skips the listing.
    if (count != 0) return true;
    out += "  (None)\n\n"sv;
    return false;
}

// "  {file}:L{line}", the start of a call site's line in a listing.
void append_site(std::string& out, const model::AffectedCallsite& c) {
    out += "  "sv;
    out += c.file_path;
    out += ":L"sv;
    append_decimal(out, c.line_number);
}

void append_confirmed(std::string& out, const model::MaintenancePlan& plan, total confirmed) {
    if (append_heading(out, "[CONFIRMED AFFECTED] "sv, confirmed, " callsites\n\n"sv)) {
        for (const model::ImpactedEndpoint& e : plan.impacted_endpoints) {
            // The filter uses the stored count. An endpoint with confirmed_count 0 is left out
            // even when it has affected_callsites.
            if (e.confirmed_count == 0) continue;
            append_endpoint_line(out, e);
            for (const model::AffectedCallsite& c : e.affected_callsites) {
                append_site(out, c);
                out += '\n';
            }
            // The same fixed evidence and action text follows every listed endpoint.
            out +=
                "  Evidence:\n"
                "  - SDK operation resolved\n"
                "  - HTTP method matched\n"
                "  - Endpoint path matched\n"
                "  - Changed parameter or response field verified\n"
                "  - Surgical patch rule available\n\n"
                "  Action:\n"
                "  Surgical patch generated & queued for isolated verification.\n\n"sv;
        }
    }
    // The separator is written whether or not the listing was.
    out += "---\n\n"sv;
}

void append_unaffected(std::string& out, const model::MaintenancePlan& plan, total unaffected) {
    if (append_heading(out, "[PROVABLY UNAFFECTED] "sv, unaffected, " callsites\n\n"sv)) {
        for (const model::ImpactedEndpoint& e : plan.impacted_endpoints) {
            // Filtered on false_positive_count but listing provably_unaffected_callsites, so the
            // two can differ.
            if (e.false_positive_count == 0) continue;
            out += "Target Endpoint: "sv;
            append_endpoint_line(out, e);
            for (const model::AffectedCallsite& c : e.provably_unaffected_callsites) {
                append_site(out, c);
                out += " (`"sv;
                out += c.matched_pattern;
                out += "`)\n"sv;
            }
            out +=
                "  Reason:\n"
                "  SDK reference resolves to a different API operation.\n\n"
                "  Action:\n"
                "  Zero change required. Proactively rejected from patch queue.\n\n"sv;
        }
    }
    out += "---\n\n"sv;
}

void append_unresolved(std::string& out, const tallies& t) {
    // Unlike the other two sections, this one ends with no "---". The closing banner follows it
    // directly.
    if (!append_heading(out, "[UNRESOLVED: HUMAN REVIEW REQUIRED] "sv, t.unresolved, " references\n\n"sv)) return;

    // The reasons that occur, in ascending byte order of their names.
    std::array<model::UnresolvedReason, reason_count> present;
    std::size_t present_count = 0;
    // Only reasons with a non-zero tally are collected, in enumerator order.
    for (std::size_t r = 0; r < reason_count; ++r) {
        if (t.per_reason[r] != 0) present[present_count++] = static_cast<model::UnresolvedReason>(r);
    }
    // The sort is by name text, not by enumerator value, so a later-declared reason whose name
    // sorts first is printed first.
    std::sort(present.begin(), present.begin() + present_count,
              [](model::UnresolvedReason a, model::UnresolvedReason b) {
                  return model::unresolved_reason_name(a) < model::unresolved_reason_name(b);
              });
    for (std::size_t i = 0; i < present_count; ++i) {
        out += "  "sv;
        out += model::unresolved_reason_name(present[i]);
        out += ": "sv;
        // The tally is a size_t; the cast picks the 64-bit overload of append_decimal.
        append_decimal(out, static_cast<std::uint64_t>(t.per_reason[static_cast<std::size_t>(present[i])]));
        out += '\n';
    }
    out +=
        "\n"
        "  Auto-fix:\n"
        "  DISABLED (Evidence threshold not met. Quarantined for safety.)\n\n"
        "  Reason:\n"
        "  Static AST cannot prove target API contract without runtime traces.\n\n"sv;
}

}  // namespace detail

std::string render_trust_report(const model::MaintenancePlan& plan) {
    using namespace std::string_view_literals;
    // Tallied before anything is written, because each section heading prints its total ahead of
    // the listing.
    const detail::tallies t = detail::tally(plan);
    std::string out;

    detail::append_banner(out);
    out += "UPSTREAM CONTRACT DRIFT: "sv;
    out += plan.api_name;
    out += '\n';
    detail::append_banner(out);
    out += '\n';

    // The sections run in a fixed order, confirmed, unaffected, unresolved, whatever the plan's
    // status.
    detail::append_confirmed(out, plan, t.confirmed);
    detail::append_unaffected(out, plan, t.unaffected);
    detail::append_unresolved(out, t);
    detail::append_banner(out);
    return out;
}

}  // namespace tolvane::reports
