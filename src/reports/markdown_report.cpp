// Renders a maintenance plan as Markdown: title, status, summary, endpoints, patch
// targets, verification requirements, footer.
#include "reports/markdown_report.hpp"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/enum_text.hpp"
#include "model/plan_names.hpp"
#include "reports/report_text.hpp"
#include "text/unicode.hpp"

namespace tolvane::reports {

namespace detail {

using namespace std::string_view_literals;

// One text per enumerator, in declaration order.
constexpr std::string_view status_texts[] = {
    "[STATUS: CLEAN] **No breaking changes detected.**",
    "[STATUS: NO_IMPACT] **Breaking changes detected but no codebase impact found.**",
    "[STATUS: ACTION_REQUIRED] **Action required: breaking changes affect your code.**",
};
// Keeps the table the same length as the status names, so adding a status without its text fails
// to compile.
static_assert(std::size(status_texts) == std::size(model::detail::plan_status_names));

constexpr std::string_view severity_tags[] = {"[INFO]", "[WARNING]", "[BREAKING]"};
// The same length check for the severity tags.
static_assert(std::size(severity_tags) == std::size(model::detail::severity_names));

std::string_view status_text(model::PlanStatus status) { return text_of(status_texts, status); }

std::string_view severity_tag(model::Severity severity) { return text_of(severity_tags, severity); }

// Three rows print the plan's stored counts as they are. For example, breaking_changes 3 writes "|
// Breaking changes | 3 |".
void append_summary(std::string& out, const model::MaintenancePlan& plan) {
    out +=
        "## Summary\n\n"
        "| Metric | Value |\n"
        "| :--- | :--- |\n"
        "| Breaking changes | "sv;
    append_decimal(out, plan.breaking_changes);
    out += " |\n| Affected files | "sv;
    append_decimal(out, plan.total_affected_files);
    out += " |\n| Affected callsites | "sv;
    append_decimal(out, plan.total_affected_callsites);
    out += " |\n| Patch targets | "sv;
    // Only this row is taken from a list's length. The cast picks the 64-bit overload of
    // append_decimal rather than the 128-bit one.
    append_decimal(out, static_cast<std::uint64_t>(plan.patch_targets.size()));
    out += " |\n\n"sv;
}

// Writes a heading such as "### [BREAKING] `GET /users`" from the severity tag, the method run
// through text::append_upper, and the path.
void append_endpoint(std::string& out, const model::ImpactedEndpoint& e) {
    out += "### "sv;
    out += severity_tag(e.severity);
    out += " `"sv;
    text::append_upper(out, e.method);
    out += ' ';
    out += e.path;
    out += "`\n\n"sv;

    // The counts decide on their own: no references, no analysis, whatever the
    // other three hold.
    if (e.total_sdk_references != 0) {
        out +=
            "**Impact Analysis:**\n\n"
            "| Classification | Count |\n"
            "| :--- | :--- |\n"
            "| Total SDK references scanned | "sv;
        append_decimal(out, e.total_sdk_references);
        out += " |\n| Confirmed affected (operation match) | "sv;
        append_decimal(out, e.confirmed_count);
        out += " |\n| Correctly rejected (different operation) | "sv;
        append_decimal(out, e.false_positive_count);
        out += " |\n| Unresolvable (import/type reference) | "sv;
        append_decimal(out, e.unresolvable_count);
        out += " |\n\n"sv;
    }

    // The bullet list may be empty, which leaves just the heading and a blank line.
    out += "**Upstream changes:**\n\n"sv;
    for (const std::string& change : e.change_summary) {
        out += "- "sv;
        out += change;
        out += '\n';
    }
    out += '\n';

    // With callsites present, confirmed_count picks the wording. At 0 the same list is labelled
    // for manual review; at any other count it is labelled as confirmed.
    if (!e.affected_callsites.empty()) {
        out += e.confirmed_count == 0 ? "**Requires manual review (could not resolve to specific operation):**\n\n"sv
                                      : "**Confirmed affected callsites:**\n\n"sv;
        for (const model::AffectedCallsite& c : e.affected_callsites) {
            out += "- `"sv;
            out += c.file_path;
            out += "` L"sv;
            append_decimal(out, c.line_number);
            out += ": `"sv;
            // Each site writes as "- `a.py` L12: `text`", with the line content passed through
            // text::trim first.
            out += text::trim(c.line_content);
            out += "`\n"sv;
        }
        out += '\n';
    }
}

void append_patch_targets(std::string& out, const std::vector<model::PatchTarget>& targets) {
    out +=
        "## Patch Targets\n\n"
        "| File | Lines | Reason |\n"
        "| :--- | :--- | :--- |\n"sv;
    for (const model::PatchTarget& t : targets) {
        out += "| `"sv;
        out += t.file_path;
        out += "` | "sv;
        // Line numbers are joined with ", ", so {12, 40} writes "12, 40". An empty list leaves the
        // cell blank.
        for (std::size_t i = 0; i < t.line_numbers.size(); ++i) {
            if (i != 0) out += ", "sv;
            append_decimal(out, t.line_numbers[i]);
        }
        out += " | "sv;
        out += t.reason;
        out += " |\n"sv;
    }
    out += '\n';
}

void append_verification(std::string& out, const std::vector<model::VerificationSpec>& specs) {
    out += "## Verification Requirements\n\n"sv;
    for (const model::VerificationSpec& s : specs) {
        out += "- `"sv;
        text::append_upper(out, s.method);
        out += ' ';
        out += s.endpoint;
        out += "`: verify fields "sv;
        // Fields are joined the same way, after "verify fields ".
        for (std::size_t i = 0; i < s.fields_to_verify.size(); ++i) {
            if (i != 0) out += ", "sv;
            out += s.fields_to_verify[i];
        }
        out += '\n';
    }
    out += '\n';
}

}  // namespace detail

// The title and status line are always written. Every later part depends on the status and on
// which lists are non-empty.
std::string render_markdown_report(const model::MaintenancePlan& plan) {
    using namespace std::string_view_literals;
    std::string out;

    out += "# FixWeave: "sv;
    out += plan.api_name;
    out += " ("sv;
    out += plan.old_version;
    out += " -> "sv;
    out += plan.new_version;
    out += ")\n\n"sv;
    out += detail::status_text(plan.status);
    out += "\n\n"sv;
    // A Clean plan stops here, so it gets no summary, no sections and no footer, whatever its
    // lists hold.
    if (plan.status == model::PlanStatus::Clean) return out;

    detail::append_summary(out, plan);
    // An empty list leaves out its whole section. The summary still shows the stored counts.
    if (!plan.impacted_endpoints.empty()) {
        out += "## Impacted Endpoints\n\n"sv;
        for (const model::ImpactedEndpoint& e : plan.impacted_endpoints) detail::append_endpoint(out, e);
    }
    if (!plan.patch_targets.empty()) detail::append_patch_targets(out, plan.patch_targets);
    if (!plan.verification_specs.empty()) detail::append_verification(out, plan.verification_specs);
    // The footer is reached by every plan that is not Clean.
    out += "---\n*Generated by Quarrix FixWeave*\n"sv;
    return out;
}

}  // namespace tolvane::reports
