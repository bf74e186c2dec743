// A set of step names packed into one buffer, numbered in the order they were added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::workflow::detail {

using name_id = std::uint32_t;
inline constexpr name_id no_name = UINT32_MAX;

// The names are copied into one contiguous buffer and found through an open-addressing
// hash table. A workflow's strings lie scattered over the heap among its other fields,
// so on large workflows lookups into them miss the cache on almost every probe; the
// packed copy and the one-word slots keep the working set small.
class name_table {
public:
    explicit name_table(std::size_t expected_names);

    // The id of `name`, adding it when new; `second` tells whether it was added.
    std::pair<name_id, bool> insert(std::string_view name);
    // The id of `name`, or no_name.
    name_id find(std::string_view name) const;

    std::string_view name(name_id id) const {
        return std::string_view(m_text).substr(m_start[id], m_start[id + 1] - m_start[id]);
    }
    std::size_t size() const noexcept { return m_start.size() - 1; }

private:
    std::size_t slot_of(std::string_view name, std::size_t hash) const;

    std::string m_text;
    std::vector<std::size_t> m_start;  // name i is m_text[m_start[i], m_start[i + 1])
    // Per slot: the hash's high half above id + 1, or 0 when empty. One word per
    // slot, so a probe touches one cache line.
    std::vector<std::uint64_t> m_slots;
};

}  // namespace tolvane::workflow::detail
