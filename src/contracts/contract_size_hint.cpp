// How long a contract-test file will be, from the specs it is written for.
#include "contracts/contract_writers.hpp"

namespace tolvane::contracts {

namespace {

// Bytes of fixed text around each value, rounded up: per file (the header), per test
// case (plus its method and endpoint, which the pytest file writes twice), and per
// field (plus the field, which the vitest file writes twice and the pytest file three
// times: in the test name, the docstring and the assertion).
struct size_model {
    std::size_t per_file;
    std::size_t per_case;
    std::size_t case_values;
    std::size_t per_field;
    std::size_t field_copies;
};

constexpr size_model vitest_model{200, 40, 1, 120, 2};
constexpr size_model pytest_model{200, 60, 2, 200, 3};

}  // namespace

std::size_t contract_file_size_hint(contract_language language, const std::vector<model::VerificationSpec>& specs) {
    const size_model& m = language == contract_language::vitest ? vitest_model : pytest_model;
    std::size_t size = m.per_file;
    for (const model::VerificationSpec& spec : specs) {
        size += m.per_case + m.case_values * (spec.method.size() + spec.endpoint.size());
        for (const std::string& field : spec.fields_to_verify) size += m.per_field + m.field_copies * field.size();
    }
    return size;
}

}  // namespace tolvane::contracts
