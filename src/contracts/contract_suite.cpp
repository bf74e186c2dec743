// Building the contract tests from verification specs.
#include "contracts/contract_suite.hpp"

#include <utility>

namespace tolvane::contracts {

namespace {

constexpr std::string_view parameters_prefix = "parameters.";
constexpr std::string_view response_prefix = "response.";

std::string quoted_message(std::string_view before, std::string_view value, std::string_view after) {
    std::string out;
    out.reserve(before.size() + value.size() + after.size());
    out.append(before).append(value).append(after);
    return out;
}

}  // namespace

ContractAssertion build_assertion(std::string_view field) {
    if (field.starts_with(parameters_prefix)) {
        std::string_view name = field.substr(parameters_prefix.size());
        return {std::string(), quoted_message("parameter '", name, "' must be present in request"),
                RequestHasParam{std::string(name)}};
    }
    if (field.starts_with(response_prefix)) {
        std::string_view path = field.substr(response_prefix.size());
        return {std::string(path), quoted_message("response field '", path, "' must exist in new schema"),
                ResponseHasField{}};
    }
    return {std::string(field), quoted_message("field '", field, "' must be verified"), ResponseHasField{}};
}

ContractSuite build_contract_suite(std::string_view api_name, std::string_view old_version,
                                   std::string_view new_version, std::vector<model::VerificationSpec> specs) {
    ContractSuite suite{std::string(api_name), std::string(old_version), std::string(new_version), {}};
    suite.test_cases.reserve(specs.size());
    for (model::VerificationSpec& spec : specs) {
        ContractTestCase test_case{std::move(spec.endpoint), std::move(spec.method), {}};
        test_case.assertions.reserve(spec.fields_to_verify.size());
        for (const std::string& field : spec.fields_to_verify) test_case.assertions.push_back(build_assertion(field));
        suite.test_cases.push_back(std::move(test_case));
    }
    return suite;
}

}  // namespace tolvane::contracts
