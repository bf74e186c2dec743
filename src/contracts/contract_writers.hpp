// The two contract-test file writers and the choice between them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"
#include "contracts/contract_suite.hpp"
#include "model/plan.hpp"

namespace tolvane::contracts {

// A file is its header and then each test case in order; the pieces can be appended
// one at a time, so that a long list never holds all its tests at once.
void append_vitest_header(std::string& out, std::string_view api_name, std::string_view old_version,
                          std::string_view new_version);
void append_vitest_case(std::string& out, const ContractTestCase& test_case);
void append_pytest_header(std::string& out, std::string_view api_name, std::string_view old_version,
                          std::string_view new_version);
void append_pytest_case(std::string& out, const ContractTestCase& test_case);

// The suite as a vitest file (TypeScript or JavaScript).
std::string write_vitest_file(const ContractSuite& suite);

// The suite as a pytest file.
std::string write_pytest_file(const ContractSuite& suite);

enum class contract_language { vitest, pytest };

// The writer that a language name selects, compared after full lower-casing and
// without trimming; any other name fails with a message that repeats it unchanged.
outcome<contract_language> select_contract_language(std::string_view lang);

// About the length of the file the specs give (exact when no value needs escaping and
// the texts are ASCII), so that the file's text is allocated once.
std::size_t contract_file_size_hint(contract_language language, const std::vector<model::VerificationSpec>& specs);

}  // namespace tolvane::contracts
