// How long a contract-test file will be, from the specs it is written for.
#include "contracts/contract_writers.hpp"

namespace tolvane::contracts {

std::size_t estimated_file_size(const size_model& model, const std::vector<model::VerificationSpec>& specs) {
    std::size_t size = model.per_file;
    for (const model::VerificationSpec& spec : specs) {
        size += model.per_case + model.case_values * (spec.method.size() + spec.endpoint.size());
        for (const std::string& field : spec.fields_to_verify)
            size += model.per_field + model.field_copies * field.size();
    }
    return size;
}

}  // namespace tolvane::contracts
