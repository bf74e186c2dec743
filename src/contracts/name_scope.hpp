// The names already written in one Python scope, so that none is written twice.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace tolvane::contracts {

// Python keeps only the last of two definitions of one name in a scope (a class in the
// module, a method in its class), so an earlier test would silently never run.
class name_scope {
public:
    // Makes out[start..], a name just appended, one that the scope has not used yet by
    // appending the smallest suffix "_2", "_3", ... that gives an unused name, and records
    // it as used. Names are compared byte for byte (they are their own NFKC form).
    void make_unique(std::string& out, std::size_t start);

    // Forgets every name. The buckets of a small scope are kept for the next one; a large
    // table is let go, since clearing it costs its bucket count however few names the
    // next scope holds.
    void clear();

private:
    // Each used name with the suffix to try first when it comes again, so that a name
    // repeated n times costs n tries in all.
    std::unordered_map<std::string, std::size_t> m_next_suffix;
};

}  // namespace tolvane::contracts
