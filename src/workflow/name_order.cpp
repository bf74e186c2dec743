// Byte-order ranking of names: a radix sort on eight bytes at a time, going on to the
// next eight bytes only among names that share the ones before.
#include "workflow/name_order.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace tolvane::workflow::detail {

namespace {

struct keyed_name {
    std::uint64_t key;  // the name's bytes [offset, offset + 8) of its run
    name_id id;
};

// Bytes [offset, offset + 8) of a name, zero-padded past its end, as a big-endian
// number: names whose chunks differ compare as their chunks do.
std::uint64_t chunk_of(std::string_view name, std::size_t offset) {
    unsigned char bytes[8] = {};
    if (offset < name.size()) std::memcpy(bytes, name.data() + offset, std::min<std::size_t>(name.size() - offset, 8));
    std::uint64_t key = 0;
    for (unsigned char b : bytes) key = (key << 8) | b;
    return key;
}

// A stable least-significant-digit radix sort by key, one byte per pass. On large
// workflows this is several times faster than a comparison sort, whose branches on
// random names mispredict at every other step. Passes over a byte that all keys share
// (the padding of short names, a common prefix) are skipped.
void radix_sort(std::span<keyed_name> keys, std::span<keyed_name> buffer) {
    std::span<keyed_name> from = keys;
    std::span<keyed_name> to = buffer.first(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const keyed_name& k : from) ++start[((k.key >> shift) & 0xFF) + 1];
        if (std::find(start.begin(), start.end(), from.size()) != start.end()) continue;
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const keyed_name& k : from) to[start[(k.key >> shift) & 0xFF]++] = k;
        std::swap(from, to);
    }
    if (from.data() != keys.data()) std::copy(from.begin(), from.end(), keys.begin());
}

// Below this size a comparison sort beats the fixed cost of the radix passes.
constexpr std::size_t small_run = 64;

}  // namespace

std::vector<std::uint32_t> byte_order_ranks(const name_table& names) {
    std::vector<keyed_name> keys(names.size());
    for (name_id id = 0; id < names.size(); ++id) keys[id] = {chunk_of(names.name(id), 0), id};
    std::vector<keyed_name> buffer(keys.size());

    // Runs still to be sorted: all their names share the bytes before `offset`. An
    // explicit list, since names sharing long prefixes would nest one level per chunk.
    struct run {
        std::size_t begin, end, offset;
    };
    std::vector<run> pending{{0, keys.size(), 0}};
    while (!pending.empty()) {
        const run r = pending.back();
        pending.pop_back();
        std::span<keyed_name> part(keys.data() + r.begin, r.end - r.begin);
        // std::string_view compares as unsigned char: byte order.
        if (part.size() < small_run) {
            std::sort(part.begin(), part.end(), [&](const keyed_name& a, const keyed_name& b) {
                return names.name(a.id).substr(r.offset) < names.name(b.id).substr(r.offset);
            });
            continue;
        }
        if (r.offset > 0) {
            for (keyed_name& k : part) k.key = chunk_of(names.name(k.id), r.offset);
        }
        radix_sort(part, buffer);

        const std::size_t chunk_end = r.offset + 8;
        for (std::size_t i = 0; i < part.size();) {
            std::size_t j = i + 1;
            while (j < part.size() && part[j].key == part[i].key) ++j;
            if (j - i > 1) {
                // Equal chunks: a name ending within the chunk is a prefix of every
                // longer one here, so those come first, shortest first (distinct names,
                // so no two of them have the same length); the rest go on.
                auto ends_here = [&](const keyed_name& k) { return names.name(k.id).size() <= chunk_end; };
                auto longer = std::stable_partition(part.begin() + static_cast<std::ptrdiff_t>(i),
                                                    part.begin() + static_cast<std::ptrdiff_t>(j), ends_here);
                std::sort(part.begin() + static_cast<std::ptrdiff_t>(i), longer,
                          [&](const keyed_name& a, const keyed_name& b) {
                              return names.name(a.id).size() < names.name(b.id).size();
                          });
                const auto rest = static_cast<std::size_t>(longer - part.begin());
                if (j - rest > 1) pending.push_back({r.begin + rest, r.begin + j, chunk_end});
            }
            i = j;
        }
    }

    std::vector<std::uint32_t> rank(keys.size());
    for (std::uint32_t r = 0; r < keys.size(); ++r) rank[keys[r].id] = r;
    return rank;
}

}  // namespace tolvane::workflow::detail
