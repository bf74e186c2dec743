// Byte-order ranking of names: a radix sort on an eight-byte prefix, then full
// comparisons only among names that share it.
#include "workflow/name_order.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace tolvane::workflow::detail {

namespace {

struct keyed_name {
    std::uint64_t prefix;
    name_id id;
};

// The first eight bytes of a name, zero-padded, as a big-endian number. Names whose
// prefixes differ compare as their prefixes do; names sharing one need the rest.
std::uint64_t prefix_of(std::string_view name) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), 8));
    std::uint64_t prefix = 0;
    for (unsigned char b : bytes) prefix = (prefix << 8) | b;
    return prefix;
}

// A stable least-significant-digit radix sort by prefix, one byte per pass. On large
// workflows this is several times faster than a comparison sort, whose branches on
// random names mispredict at every other step. Passes over a byte that all names
// share (padding of short names, a common prefix) are skipped.
void radix_sort_by_prefix(std::vector<keyed_name>& keys) {
    std::vector<keyed_name> buffer(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const keyed_name& k : keys) ++start[((k.prefix >> shift) & 0xFF) + 1];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const keyed_name& k : keys) buffer[start[(k.prefix >> shift) & 0xFF]++] = k;
        keys.swap(buffer);
    }
}

}  // namespace

std::vector<std::uint32_t> byte_order_ranks(const name_table& names) {
    std::vector<keyed_name> keys(names.size());
    for (name_id id = 0; id < names.size(); ++id) keys[id] = {prefix_of(names.name(id)), id};
    radix_sort_by_prefix(keys);

    // std::string_view compares as unsigned char: byte order.
    for (auto run = keys.begin(); run != keys.end();) {
        auto end = std::find_if(run, keys.end(), [&](const keyed_name& k) { return k.prefix != run->prefix; });
        if (end - run > 1) {
            std::sort(run, end, [&](const keyed_name& a, const keyed_name& b) { return names.name(a.id) < names.name(b.id); });
        }
        run = end;
    }

    std::vector<std::uint32_t> rank(keys.size());
    for (std::uint32_t r = 0; r < keys.size(); ++r) rank[keys[r].id] = r;
    return rank;
}

}  // namespace tolvane::workflow::detail
