// Small builders of plan records for the report tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/plan.hpp"

namespace tolvane::reports::testing {

// Content and pattern default to empty for tests that need only a file and a line.
inline model::AffectedCallsite site(std::string file, model::count line, std::string content = "",
                                    std::string pattern = "") {
    return {std::move(file), line, std::move(content), std::move(pattern)};
}

// Only the reason is chosen. The location is fixed, and the four free texts share one marker, so a
// report that printed any of them would show it.
inline model::UnresolvedCallsite unresolved(model::UnresolvedReason reason) {
    model::UnresolvedCallsite u;
    u.reason = reason;
    u.file_path = "src/x.ts";
    u.line_number = 1;
    u.source_text = "never shown";
    u.provider = "never shown";
    u.confidence_evidence = "never shown";
    u.why_autofix_disabled = "never shown";
    return u;
}

// An endpoint with its counts; the lists are filled by the test where they matter.
inline model::ImpactedEndpoint endpoint(std::string method, std::string path, model::count confirmed = 0,
                                        model::count false_positives = 0, model::count unresolvable = 0,
                                        model::count references = 0) {
    // Severity is always Breaking. The counts are stored as given rather than derived from the
    // lists, which start empty.
    model::ImpactedEndpoint e;
    e.method = std::move(method);
    e.path = std::move(path);
    e.severity = model::Severity::Breaking;
    e.confirmed_count = confirmed;
    e.false_positive_count = false_positives;
    e.unresolvable_count = unresolvable;
    e.total_sdk_references = references;
    return e;
}

// Only the status and the three names are set; counts stay zero and the lists stay empty.
inline model::MaintenancePlan plan(model::PlanStatus status) {
    model::MaintenancePlan p;
    p.status = status;
    p.api_name = "Payments API";
    p.old_version = "1.0.0";
    p.new_version = "2.0.0";
    return p;
}

}  // namespace tolvane::reports::testing
