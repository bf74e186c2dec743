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
    const bool vitest = language.value() == contracts::contract_language::vitest;

    // Each test case is written as soon as it is built, in the place of the one before.
    std::string out;
    out.reserve(contracts::contract_file_size_hint(language.value(), specs));
    if (vitest)
        contracts::append_vitest_header(out, api_name, old_ver, new_ver);
    else
        contracts::append_pytest_header(out, api_name, old_ver, new_ver);
    contracts::ContractTestCase test_case;
    for (model::VerificationSpec& spec : specs) {
        contracts::fill_test_case(test_case, std::move(spec));
        if (vitest)
            contracts::append_vitest_case(out, test_case);
        else
            contracts::append_pytest_case(out, test_case);
    }
    return out;
}

}  // namespace tolvane::bodies
