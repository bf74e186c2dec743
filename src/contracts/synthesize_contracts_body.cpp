// The module function synthesize_contracts: read the specs, choose the writer, then
// build and write the tests of one spec after another. A reading failure wins over an
// unsupported language.
#include "contracts/contract_suite.hpp"
#include "contracts/contract_writers.hpp"
#include "model/plan.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> synthesize_contracts(std::string_view api_name, std::string_view old_ver, std::string_view new_ver,
                                          std::string_view specs_json, std::string_view lang) {
    outcome<std::vector<model::VerificationSpec>> read = model::read_verification_specs(specs_json);
    if (!read.ok()) return std::move(read).take_failure();
    outcome<contracts::contract_language> language = contracts::select_contract_language(lang);
    if (!language.ok()) return std::move(language).take_failure();
    std::vector<model::VerificationSpec>& specs = read.value();
    const std::unique_ptr<contracts::contract_writer> writer = contracts::make_contract_writer(language.value());

    // Each test case is written as soon as it is built, in the place of the one before.
    std::string out;
    out.reserve(writer->size_hint(specs));
    writer->append_header(out, api_name, old_ver, new_ver);
    contracts::ContractTestCase test_case;
    for (model::VerificationSpec& spec : specs) {
        contracts::fill_test_case(test_case, std::move(spec));
        writer->append_case(out, test_case);
    }
    return out;
}

}  // namespace tolvane::bodies
