// The contract tests of one synthesis: one test case per verification spec, one
// assertion per field to verify.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/plan.hpp"

namespace tolvane::contracts {

// What one assertion checks. Synthesis produces only ResponseHasField and
// RequestHasParam; the writers render every kind.
struct ResponseHasField {};
struct ResponseFieldType {
    std::string type;  // an OpenAPI type name
};
struct ResponseLacksField {};
struct RequestHasParam {
    std::string name;
};
struct RequestParamType {
    std::string name;
    std::string type;  // an OpenAPI type name
};
using AssertionKind =
    std::variant<ResponseHasField, ResponseFieldType, ResponseLacksField, RequestHasParam, RequestParamType>;

struct ContractAssertion {
    std::string path;     // the response field a response check names; empty for request checks
    std::string message;  // the test's title or docstring
    AssertionKind kind;
};

struct ContractTestCase {
    std::string endpoint;
    std::string method;  // as stored, normally lower case
    std::vector<ContractAssertion> assertions;
};

struct ContractSuite {
    std::string api_name;
    std::string old_version;
    std::string new_version;
    std::vector<ContractTestCase> test_cases;
};

// The assertion for one field to verify: "parameters.x" checks the request parameter
// x, "response.x" the response field x, any other text the response field of that
// name. The field's text is taken over for the path or the name.
ContractAssertion build_assertion(std::string field);

// The same into an assertion that is already there (its buffers are reused).
void fill_assertion(ContractAssertion& a, std::string&& field);

// The test case of one verification spec, into a test case that is already there: its texts
// are moved in, the buffers of earlier assertions reused for the messages.
void fill_test_case(ContractTestCase& test_case, model::VerificationSpec&& spec);

// One test case per spec, in order; the specs' texts are moved into the suite.
ContractSuite build_contract_suite(std::string_view api_name, std::string_view old_version,
                                   std::string_view new_version, std::vector<model::VerificationSpec> specs);

}  // namespace tolvane::contracts
