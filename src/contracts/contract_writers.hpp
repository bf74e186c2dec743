// The contract-test file writers: the choice of one from the language, and the file it writes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"
#include "contracts/contract_suite.hpp"
#include "model/plan.hpp"

namespace tolvane::contracts {

enum class contract_language { vitest, pytest };

// The writer that a language name selects, compared after full lower-casing and
// without trimming; any other name fails with a message that repeats it unchanged.
outcome<contract_language> select_contract_language(std::string_view lang);

// Writes one file: its header, then each test case in order. The pieces are appended
// one at a time, so that a long list never holds all its tests at once; a writer keeps
// what the file needs to remember between them (the pytest writer, where in the text
// each name it used stands), so one writer writes one file, into one string.
class contract_writer {
public:
    virtual ~contract_writer() = default;
    virtual void append_header(std::string& out, std::string_view api_name, std::string_view old_version,
                               std::string_view new_version) = 0;
    virtual void append_case(std::string& out, const ContractTestCase& test_case) = 0;
    // The room to reserve for the file the specs give, so that its text is allocated
    // once. The header's values left out, it is an upper bound on the file's length when
    // every text is ASCII and nothing needs escaping, and never exact: the fixed text
    // around each value is counted rounded up. Escapes, and case mapping beyond ASCII,
    // can make the file longer than the hint; its string then grows as usual.
    virtual std::size_t size_hint(const std::vector<model::VerificationSpec>& specs) const = 0;
};

// The vitest file (TypeScript or JavaScript) or the pytest file.
std::unique_ptr<contract_writer> make_contract_writer(contract_language language);
std::unique_ptr<contract_writer> make_vitest_writer();
std::unique_ptr<contract_writer> make_pytest_writer();

// The whole suite as one file of the language.
std::string write_contract_file(contract_language language, const ContractSuite& suite);

// What the size hints count: bytes of fixed text around each value, rounded up, per
// file (the header), per test case (plus its method and endpoint, `case_values` times)
// and per field (plus the field, `field_copies` times).
struct size_model {
    std::size_t per_file;
    std::size_t per_case;
    std::size_t case_values;
    std::size_t per_field;
    std::size_t field_copies;
};

std::size_t estimated_file_size(const size_model& model, const std::vector<model::VerificationSpec>& specs);

}  // namespace tolvane::contracts
