// Fuzzes the two plan reports: no crash, a reading failure passed on unchanged, and the
// values the reports show standing in them exactly as stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_fields.hpp"
#include "model/plan.hpp"
#include "module/bodies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tolvane::fuzzing::require;
    const std::string_view text = tolvane::fuzzing::as_text(data, size);
    auto plan = tolvane::model::read_maintenance_plan(text);
    auto markdown = tolvane::bodies::render_report_markdown(text);
    auto trust = tolvane::bodies::trust_report_render(text);
    if (!plan.ok()) {
        require(!markdown.ok() && markdown.message() == plan.message());
        require(!trust.ok() && trust.message() == plan.message());
        return 0;
    }
    require(markdown.ok() && trust.ok());
    const auto& p = plan.value();
    require(markdown.value().starts_with("# FixWeave: " + p.api_name + " (" + p.old_version + " -> " + p.new_version +
                                         ")\n\n"));
    for (const auto& target : p.patch_targets) {
        require(markdown.value().find("| `" + target.file_path + "` | ") != std::string::npos);
    }
    require(trust.value().find("UPSTREAM CONTRACT DRIFT: " + p.api_name + "\n") != std::string::npos);
    // The confirmed section lists the call sites of the endpoints with confirmed ones,
    // unless the (wrapping) total of them is 0.
    std::uint64_t confirmed_total = 0;
    for (const auto& endpoint : p.impacted_endpoints) confirmed_total += endpoint.confirmed_count;
    for (const auto& endpoint : p.impacted_endpoints) {
        if (confirmed_total == 0 || endpoint.confirmed_count == 0) continue;
        for (const auto& site : endpoint.affected_callsites) {
            require(trust.value().find("  " + site.file_path + ":L" + std::to_string(site.line_number) + "\n") !=
                    std::string::npos);
        }
    }
    // Nothing of one call stays for the next.
    require(tolvane::bodies::render_report_markdown(text).value() == markdown.value());
    require(tolvane::bodies::trust_report_render(text).value() == trust.value());
    return 0;
}
