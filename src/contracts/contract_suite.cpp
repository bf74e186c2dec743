// Building the contract tests from verification specs.
#include "contracts/contract_suite.hpp"

#include <utility>

namespace tolvane::contracts {

namespace {

constexpr std::string_view parameters_prefix = "parameters.";
constexpr std::string_view response_prefix = "response.";

void set_message(std::string& message, std::string_view before, std::string_view value, std::string_view after) {
    message.clear();
    message.reserve(before.size() + value.size() + after.size());
    message.append(before).append(value).append(after);
}

}  // namespace

void fill_assertion(ContractAssertion& a, std::string&& field) {
    // The field's own text becomes the path or the name, its prefix cut off in place;
    // the message is written into the buffer that `a` already has.
    if (field.starts_with(parameters_prefix)) {
        set_message(a.message, "parameter '", std::string_view(field).substr(parameters_prefix.size()),
                    "' must be present in request");
        field.erase(0, parameters_prefix.size());
        a.path.clear();
        a.kind = RequestHasParam{std::move(field)};
    } else if (field.starts_with(response_prefix)) {
        set_message(a.message, "response field '", std::string_view(field).substr(response_prefix.size()),
                    "' must exist in new schema");
        field.erase(0, response_prefix.size());
        a.path = std::move(field);
        a.kind = ResponseHasField{};
    } else {
        set_message(a.message, "field '", field, "' must be verified");
        a.path = std::move(field);
        a.kind = ResponseHasField{};
    }
}

ContractAssertion build_assertion(std::string field) {
    ContractAssertion a;
    fill_assertion(a, std::move(field));
    return a;
}

void fill_test_case(ContractTestCase& test_case, model::VerificationSpec&& spec) {
    // Taken over whole, so that what is left of the verification spec is released here.
    model::VerificationSpec taken = std::move(spec);
    test_case.endpoint = std::move(taken.endpoint);
    test_case.method = std::move(taken.method);
    test_case.assertions.resize(taken.fields_to_verify.size());
    for (std::size_t i = 0; i < taken.fields_to_verify.size(); ++i)
        fill_assertion(test_case.assertions[i], std::move(taken.fields_to_verify[i]));
}

ContractSuite build_contract_suite(std::string_view api_name, std::string_view old_version,
                                   std::string_view new_version, std::vector<model::VerificationSpec> specs) {
    ContractSuite suite{std::string(api_name), std::string(old_version), std::string(new_version), {}};
    suite.test_cases.resize(specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) fill_test_case(suite.test_cases[i], std::move(specs[i]));
    return suite;
}

}  // namespace tolvane::contracts
