// The module function synthesize_contracts: read the specs, build the tests, choose the
// writer, write. A reading failure wins over an unsupported language.
#include "contracts/contract_suite.hpp"
#include "contracts/contract_writers.hpp"
#include "model/plan.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> synthesize_contracts(std::string_view api_name, std::string_view old_ver,
                                          std::string_view new_ver, std::string_view specs_json,
                                          std::string_view lang) {
    outcome<std::vector<model::VerificationSpec>> specs = model::read_verification_specs(specs_json);
    if (!specs.ok()) return std::move(specs).take_failure();
    const contracts::ContractSuite suite =
        contracts::build_contract_suite(api_name, old_ver, new_ver, std::move(specs).value());
    outcome<contracts::contract_language> language = contracts::select_contract_language(lang);
    if (!language.ok()) return std::move(language).take_failure();
    if (language.value() == contracts::contract_language::vitest) return contracts::write_vitest_file(suite);
    return contracts::write_pytest_file(suite);
}

}  // namespace tolvane::bodies
