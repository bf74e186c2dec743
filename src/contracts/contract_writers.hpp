// The two contract-test file writers and the choice between them.
#pragma once

#include <string>
#include <string_view>

#include "common/outcome.hpp"
#include "contracts/contract_suite.hpp"

namespace tolvane::contracts {

// The suite as a vitest file (TypeScript or JavaScript).
std::string write_vitest_file(const ContractSuite& suite);

// The suite as a pytest file.
std::string write_pytest_file(const ContractSuite& suite);

enum class contract_language { vitest, pytest };

// The writer that a language name selects, compared after full lower-casing and
// without trimming; any other name fails with a message that repeats it unchanged.
outcome<contract_language> select_contract_language(std::string_view lang);

}  // namespace tolvane::contracts
