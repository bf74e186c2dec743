// Choosing the contract-test writer from the caller's language name, and driving it over a suite.
#include <string>

#include "common/enum_text.hpp"
#include "contracts/contract_writers.hpp"
#include "text/unicode.hpp"

namespace tolvane::contracts {

// "ts", "js" and their long forms all select vitest, and "py" or "python" pytest; the failure
// message appends `lang` as given, not the lowered copy.
outcome<contract_language> select_contract_language(std::string_view lang) {
    const std::string name = text::to_lower(lang);
    if (name == "ts" || name == "typescript" || name == "js" || name == "javascript") return contract_language::vitest;
    if (name == "py" || name == "python") return contract_language::pytest;
    std::string message = "Unsupported contract language: '";
    message.append(lang);
    message += "' (supported: 'typescript', 'python')";
    return fail(std::move(message));
}

std::unique_ptr<contract_writer> make_contract_writer(contract_language language) {
    switch (language) {
        case contract_language::vitest: return make_vitest_writer();
        case contract_language::pytest: return make_pytest_writer();
    }
    // Reached only when `language` matches neither enumerator, such as a value cast from an
    // integer.
    enum_out_of_range();
}

std::string write_contract_file(contract_language language, const ContractSuite& suite) {
    // A new writer for every file, since the pytest writer keeps the names it used between cases.
    // The header goes first, then the cases in suite order.
    const std::unique_ptr<contract_writer> writer = make_contract_writer(language);
    std::string out;
    writer->append_header(out, suite.api_name, suite.old_version, suite.new_version);
    for (const ContractTestCase& test_case : suite.test_cases) writer->append_case(out, test_case);
    return out;
}

}  // namespace tolvane::contracts
