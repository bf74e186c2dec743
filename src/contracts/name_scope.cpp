// Suffixes that keep the names of one Python scope apart.
#include "contracts/name_scope.hpp"

#include <functional>

namespace tolvane::contracts {

namespace {

// The table built when the small scope overflows. It has 16 slots for the 8 names moved in, so the
// at-most-half-full rule holds from the start.
constexpr std::size_t first_capacity = 16;
// Up to this size, clear keeps the slots and only bumps the generation. A scope that once grew
// past it starts over from the small list.
constexpr std::size_t kept_capacity = 256;  // a table larger than this is let go on clear

// Stored in each slot, so growth can re-place names without hashing their text again.
std::uint64_t hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

// Linear probing from hash & mask always ends, because insert keeps at most half the slots in use.
// A slot from before a clear has an older generation and counts as free. Names are read back from
// `out` at their stored offsets, so that text must not have changed.
std::size_t name_scope::find(const std::string& out, std::string_view name, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const slot& s = m_slots[i];
        if (s.generation != m_generation) return i;
        if (s.hash == hash && std::string_view(out).substr(s.offset, s.length) == name) return i;
    }
}

// next_suffix starts at 2, so the first repeat tries "_2". Example: with 16 slots, the 8th insert
// leaves 8*2 <= 16 and returns; the 9th makes 18 > 16 and doubles the table to 32.
void name_scope::insert(std::size_t at, std::uint64_t hash, std::size_t offset, std::size_t length) {
    m_slots[at] = {hash, offset, length, 2, m_generation};
    if (++m_used * 2 <= m_slots.size()) return;
    // Twice the size, each name put again by its stored hash.
    std::vector<slot> old(m_slots.size() * 2);
    // The new slots have generation 0, and m_generation is never below 1, so every swapped-in slot
    // is free.
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const slot& s : old) {
        if (s.generation != m_generation) continue;
        std::size_t i = s.hash & mask;
        while (m_slots[i].generation == m_generation) i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

bool name_scope::small_scope_has(const std::string& out, std::string_view name) const {
    for (const small_name& n : m_small) {
        if (n.length == name.size() && std::string_view(out).substr(n.offset, n.length) == name) return true;
    }
    return false;
}

// Each try cuts back to the base and appends the next suffix. If "test_x" and "test_x_2" are
// taken, the result is "test_x_3".
void name_scope::make_unique_small(std::string& out, std::size_t start) {
    const std::size_t base_length = out.size() - start;
    for (std::size_t suffix = 2; small_scope_has(out, std::string_view(out).substr(start)); ++suffix) {
        out.resize(start + base_length);
        out += '_';
        out += std::to_string(suffix);
    }
    m_small.push_back({start, out.size() - start});
}

void name_scope::make_unique(std::string& out, std::size_t start) {
    // The table path is taken once slots exist, even after a clear that kept them.
    if (m_slots.empty()) {
        if (m_small.size() < small_scope) {
            make_unique_small(out, start);
            return;
        }
        m_slots.resize(first_capacity);
        for (const small_name& n : m_small) {
            const std::string_view name = std::string_view(out).substr(n.offset, n.length);
            const std::uint64_t hash = hash_of(name);
            // The small names are already distinct, so find returns a free slot for each.
            insert(find(out, name, hash), hash, n.offset, n.length);
        }
        m_small.clear();
    }
    const std::size_t base_length = out.size() - start;
    const std::uint64_t base_hash = hash_of(std::string_view(out).substr(start));
    const std::size_t base = find(out, std::string_view(out).substr(start), base_hash);
    // An unused name is recorded as written, with no suffix.
    if (m_slots[base].generation != m_generation) {
        insert(base, base_hash, start, base_length);
        return;
    }
    // Starts past suffixes already handed out for this base. Each try is still looked up, since a
    // suffixed text such as "x_2" may also have come as a base name.
    for (std::size_t suffix = m_slots[base].next_suffix;; ++suffix) {
        out.resize(start + base_length);
        out += '_';
        out += std::to_string(suffix);
        const std::string_view name = std::string_view(out).substr(start);
        const std::uint64_t hash = hash_of(name);
        const std::size_t at = find(out, name, hash);
        if (m_slots[at].generation != m_generation) {
            // Before the insertion, which may move every slot.
            m_slots[base].next_suffix = suffix + 1;
            insert(at, hash, start, name.size());
            return;
        }
    }
}

void name_scope::clear() {
    m_small.clear();
    m_used = 0;
    // Growing the table gives slots with generation 0, so resetting the generation to 1 cannot
    // make a stale slot look used.
    if (m_slots.size() > kept_capacity) {
        m_slots = {};
        m_generation = 1;
    } else {
        ++m_generation;
    }
}

}  // namespace tolvane::contracts
