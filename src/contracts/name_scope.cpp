// Suffixes that keep the names of one Python scope apart.
#include "contracts/name_scope.hpp"

#include <string_view>

namespace tolvane::contracts {

void name_scope::make_unique(std::string& out, std::size_t start) {
    auto [it, inserted] = m_next_suffix.try_emplace(out.substr(start), 2);
    if (inserted) return;
    // A reference to the element stays valid when the table grows.
    std::size_t& next = it->second;
    const std::size_t end = out.size();
    for (;; ++next) {
        out.resize(end);
        out += '_';
        out += std::to_string(next);
        if (m_next_suffix.try_emplace(out.substr(start), 2).second) {
            ++next;
            return;
        }
    }
}

void name_scope::clear() {
    constexpr std::size_t kept_buckets = 256;
    if (m_next_suffix.bucket_count() > kept_buckets)
        m_next_suffix = {};
    else
        m_next_suffix.clear();
}

}  // namespace tolvane::contracts
