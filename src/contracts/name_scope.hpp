// The names already written in one Python scope, so that none is written twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::contracts {

// Python keeps only the last of two definitions of one name in a scope (a class in the
// module, a method in its class), so an earlier test would silently never run.
//
// The names are not copied: the scope keeps where each one stands in the text being
// written, so every name of a scope must be in the one string, which only grows.
class name_scope {
public:
    // Makes out[start..], a name just appended, one that the scope has not used yet by
    // appending the smallest suffix "_2", "_3", ... that gives an unused name, and records
    // it as used. Names are compared byte for byte (they are their own NFKC form).
    void make_unique(std::string& out, std::size_t start);

    // Forgets every name, at once; a large table is let go.
    void clear();

private:
    // One name in an open-addressed table; a slot is in use when its generation is the
    // scope's. `next_suffix` is the suffix to try first when the name comes again, so
    // that a name repeated n times costs n tries in all.
    struct slot {
        std::uint64_t hash = 0;
        std::size_t offset = 0;
        std::size_t length = 0;
        std::size_t next_suffix = 0;
        std::uint64_t generation = 0;
    };

    // Where a name of a small scope stands; a scope of at most small_scope names is
    // searched name by name, without hashing (most classes have a few methods).
    struct small_name {
        std::size_t offset;
        std::size_t length;
    };
    static constexpr std::size_t small_scope = 8;

    void make_unique_small(std::string& out, std::size_t start);
    bool small_scope_has(const std::string& out, std::string_view name) const;

    // The slot of `name` (hash `hash`), or the free slot where it would go.
    std::size_t find(const std::string& out, std::string_view name, std::uint64_t hash) const;
    void insert(std::size_t at, std::uint64_t hash, std::size_t offset, std::size_t length);

    std::vector<small_name> m_small;  // until the scope outgrows it
    std::vector<slot> m_slots;        // then: a power of two in size, at most half in use
    std::size_t m_used = 0;
    std::uint64_t m_generation = 1;
};

}  // namespace tolvane::contracts
