// Fuzzes the plan and verification-spec readers: no crash, and a plan that reads writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/plan.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A plan that reads must write text that reads back to an equal plan, and writing that plan
    // again must give the same text, so one write is already stable.
    auto plan = tolvane::model::read_maintenance_plan(text);
    if (plan.ok()) {
        const std::string written = tolvane::model::write_maintenance_plan(plan.value());
        auto again = tolvane::model::read_maintenance_plan(written);
        if (!again.ok() || !(again.value() == plan.value())) __builtin_trap();
        if (tolvane::model::write_maintenance_plan(again.value()) != written) __builtin_trap();
    } else if (plan.message().find(" at line ") == std::string::npos) {
        __builtin_trap();
    }
    auto specs = tolvane::model::read_verification_specs(text);
    if (!specs.ok() && specs.message().find(" at line ") == std::string::npos) __builtin_trap();
    return 0;
}
