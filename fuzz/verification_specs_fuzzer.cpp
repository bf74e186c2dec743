// Fuzzes the verification-spec list reader: no crash, positioned messages, and a list
// that reads comes back the same from both record forms and from inside a plan.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_fields.hpp"
#include "json/pretty_writer.hpp"
#include "model/plan.hpp"

namespace {

using tolvane::fuzzing::require;
using tolvane::model::VerificationSpec;

void write_texts(tolvane::json::pretty_writer& out, const std::vector<std::string>& texts) {
    out.begin_array();
    for (const auto& text : texts) out.string(text);
    out.end_array();
}

// The list with each spec as an object (keys in the order `reversed` picks) or as the
// array of its field values.
std::string write_specs(const std::vector<VerificationSpec>& specs, bool as_arrays, bool reversed) {
    tolvane::json::pretty_writer out;
    out.begin_array();
    for (const auto& spec : specs) {
        if (as_arrays) {
            out.begin_array();
            out.string(spec.endpoint);
            out.string(spec.method);
            write_texts(out, spec.fields_to_verify);
            out.end_array();
        } else if (reversed) {
            out.begin_object();
            out.key("fields_to_verify");
            write_texts(out, spec.fields_to_verify);
            out.key("method");
            out.string(spec.method);
            out.key("endpoint");
            out.string(spec.endpoint);
            out.end_object();
        } else {
            out.begin_object();
            out.key("endpoint");
            out.string(spec.endpoint);
            out.key("unknown");
            out.null();
            out.key("method");
            out.string(spec.method);
            out.key("fields_to_verify");
            write_texts(out, spec.fields_to_verify);
            out.end_object();
        }
    }
    out.end_array();
    return std::move(out).take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tolvane::fuzzing::as_text(data, size);
    auto specs = tolvane::model::read_verification_specs(text);
    if (!specs.ok()) {
        require(specs.message().find(" at line ") != std::string::npos);
        return 0;
    }
    for (const bool as_arrays : {false, true}) {
        for (const bool reversed : {false, true}) {
            auto again = tolvane::model::read_verification_specs(write_specs(specs.value(), as_arrays, reversed));
            require(again.ok() && again.value() == specs.value());
        }
    }
    // The specs a plan carries are the same records: a plan written with them reads
    // them back unchanged.
    tolvane::model::MaintenancePlan plan;
    plan.verification_specs = specs.value();
    auto plan_again = tolvane::model::read_maintenance_plan(tolvane::model::write_maintenance_plan(plan));
    require(plan_again.ok() && plan_again.value().verification_specs == specs.value());
    return 0;
}
