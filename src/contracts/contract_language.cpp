// Choosing the contract-test writer from the caller's language name.
#include <string>

#include "contracts/contract_writers.hpp"
#include "text/unicode.hpp"

namespace tolvane::contracts {

outcome<contract_language> select_contract_language(std::string_view lang) {
    const std::string name = text::to_lower(lang);
    if (name == "ts" || name == "typescript" || name == "js" || name == "javascript") return contract_language::vitest;
    if (name == "py" || name == "python") return contract_language::pytest;
    std::string message = "Unsupported contract language: '";
    message.append(lang);
    message += "' (supported: 'typescript', 'python')";
    return fail(std::move(message));
}

}  // namespace tolvane::contracts
