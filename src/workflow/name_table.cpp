// Packed storage and hashing of step names.
#include "workflow/name_table.hpp"

#include <algorithm>
#include <bit>
#include <functional>

#include "common/internal_failure.hpp"

namespace tolvane::workflow::detail {

namespace {

// Keeps only the high 32 bits of the hash. The low 32 bits are left free for id + 1, so one slot
// word holds both the tag and the id.
std::uint64_t tag_of(std::size_t hash) { return static_cast<std::uint64_t>(hash) & 0xFFFF'FFFF'0000'0000u; }
// Casting to name_id drops the tag, and the - 1 undoes the + 1 that insert stores. That + 1 lets 0
// mean an empty slot even for id 0.
name_id id_in(std::uint64_t slot) { return static_cast<name_id>(slot) - 1; }

}  // namespace

name_table::name_table(std::size_t expected_names) {
    // Keeping the count below no_name keeps every id below no_name, so id + 1 still fits in the
    // low 32 bits.
    TOLVANE_CHECK(expected_names < no_name, "more step names than ids");
    m_start.reserve(expected_names + 1);
    // The leading 0 lets name i span m_start[i] to m_start[i + 1], and makes size() the count
    // minus one.
    m_start.push_back(0);
    // At most half full, so probe runs stay short; the table never grows.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(2 * expected_names, 16)), 0);
}

// The slot holding `name`, or the empty slot where it would go.
std::size_t name_table::slot_of(std::string_view name, std::size_t hash) const {
    // The slot count is a power of two, so the mask acts as a modulo. For example, 32 slots give
    // mask 31.
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t tag = tag_of(hash);
    std::size_t slot = hash & mask;
    // Linear probing ends because insert keeps at least half the slots empty.
    while (m_slots[slot] != 0) {
        // Comparing the tags first means most non-matching slots are rejected without reading the
        // packed text.
        if (tag_of(m_slots[slot]) == tag && this->name(id_in(m_slots[slot])) == name) return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::pair<name_id, bool> name_table::insert(std::string_view name) {
    const std::size_t hash = std::hash<std::string_view>{}(name);
    const std::size_t slot = slot_of(name, hash);
    if (m_slots[slot] != 0) return {id_in(m_slots[slot]), false};

    // With 32 slots this allows at most 16 names.
    TOLVANE_CHECK(2 * (size() + 1) <= m_slots.size(), "name table filled beyond its expected size");
    const auto id = static_cast<name_id>(size());
    m_text.append(name);
    m_start.push_back(m_text.size());
    m_slots[slot] = tag_of(hash) | (static_cast<std::uint64_t>(id) + 1);
    return {id, true};
}

name_id name_table::find(std::string_view name) const {
    // A missing name ends on an empty slot whose word is 0, which maps to no_name.
    const std::uint64_t slot = m_slots[slot_of(name, std::hash<std::string_view>{}(name))];
    return slot == 0 ? no_name : id_in(slot);
}

}  // namespace tolvane::workflow::detail
