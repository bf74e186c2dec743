// The multi-literal line search: byte pairs compared in blocks of 16 positions.
#include "engines/ast/literal_searcher.hpp"

#include <string.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tolvane::ast {

namespace detail {

// A vector of 16 bytes. The compiler's generic vectors give SSE2 on x86-64 and NEON on
// ARM without any code for one or the other.
using block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t block_size = 16;

inline block load_block(const unsigned char* p) {
    block b;
    std::memcpy(&b, p, block_size);
    return b;
}

// Lanes where all three chosen bytes of the literal stand at their offsets (0xFF) or not (0).
inline block pair_mask(const unsigned char* window, const literal_searcher::literal& lit) {
    const block a = load_block(window + lit.offsets[0]) == load_block(lit.bytes[0]);
    const block b = load_block(window + lit.offsets[1]) == load_block(lit.bytes[1]);
    const block c = load_block(window + lit.offsets[2]) == load_block(lit.bytes[2]);
    return a & b & c;
}

inline bool any_lane(const block& mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// One bit per lane, lane 0 lowest.
inline std::uint32_t lane_bits(const block& mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    const auto pack = [](std::uint64_t h) {
        // The top bit of each byte, gathered into the top byte by one multiplication.
        return static_cast<std::uint32_t>((((h & 0x8080808080808080ull) >> 7) * 0x0102040810204080ull) >> 56);
    };
    std::uint32_t low = pack(halves[0]);
    std::uint32_t high = pack(halves[1]);
    if constexpr (std::endian::native == std::endian::big) {
        // The packed byte holds lane 0 in its top bit there: reverse both.
        const auto reverse = [](std::uint32_t b) {
            b = ((b & 0xF0u) >> 4) | ((b & 0x0Fu) << 4);
            b = ((b & 0xCCu) >> 2) | ((b & 0x33u) << 2);
            return ((b & 0xAAu) >> 1) | ((b & 0x55u) << 1);
        };
        low = reverse(low);
        high = reverse(high);
    }
    return low | (high << 8);
}

// Letters by how often they occur in English words, which identifiers are mostly made
// of; upper case well below lower case, punctuation of code fairly high.
constexpr unsigned char letter_weight[26] = {
    // a   b   c   d    e    f   g   h   i   j  k   l   m   n   o   p  q   r   s   t   u   v  w   x  y  z
    82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24, 67, 75, 19, 1, 60, 63, 91, 28, 10, 24, 2, 20, 1,
};

struct rank_table {
    unsigned char ranks[256];
    constexpr rank_table() : ranks{} {
        for (unsigned b = 0; b < 256; ++b) ranks[b] = b >= 0x80 ? 12 : 4;  // other bytes and non-ASCII
        for (unsigned i = 0; i < 26; ++i) {
            ranks['a' + i] = static_cast<unsigned char>(60 + letter_weight[i] * 3 / 2);
            ranks['A' + i] = static_cast<unsigned char>(20 + letter_weight[i] / 3);
        }
        for (unsigned d = 0; d < 10; ++d) ranks['0' + d] = d < 3 ? 110 : 90;
        const char* punctuation = " \n\t.(),;=_\"':{}/-[]*<>+!&|#$@%^~`\\?";
        const unsigned char weights[] = {255, 200, 150, 190, 180, 180, 170, 160, 170, 150, 150, 150,
                                         140, 140, 140, 130, 130, 120, 120, 100, 100, 100, 90,  80,
                                         80,  70,  70,  60,  50,  50,  30,  30,  60,  70,  60};
        for (std::size_t i = 0; punctuation[i] != '\0'; ++i) {
            ranks[static_cast<unsigned char>(punctuation[i])] = weights[i];
        }
    }
};

constexpr rank_table ranks;

literal_searcher::literal make_literal(const std::string& text) {
    literal_searcher::literal lit;
    lit.text = text;
    // The three rarest bytes; ties go to the earlier offset. One pass keeping the best
    // three, since a literal may be as long as the caller's text (an index of every
    // offset, sorted, cost sixteen bytes and a sort per byte of it).
    std::size_t rarest[3] = {};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned rank = literal_searcher::byte_rank(static_cast<unsigned char>(text[i]));
        std::size_t k = kept;
        while (k > 0 && rank < literal_searcher::byte_rank(static_cast<unsigned char>(text[rarest[k - 1]]))) --k;
        if (k == 3) continue;
        for (std::size_t j = std::min<std::size_t>(kept, 2); j > k; --j) rarest[j] = rarest[j - 1];
        rarest[k] = i;
        kept = std::min<std::size_t>(kept + 1, 3);
    }
    for (std::size_t k = 0; k < 3; ++k) lit.offsets[k] = rarest[std::min(k, kept - 1)];
    std::sort(std::begin(lit.offsets), std::end(lit.offsets));
    for (std::size_t k = 0; k < 3; ++k) {
        std::memset(lit.bytes[k], static_cast<unsigned char>(text[lit.offsets[k]]), block_size);
    }
    return lit;
}

}  // namespace detail

unsigned literal_searcher::byte_rank(unsigned char b) { return detail::ranks.ranks[b]; }

literal_searcher::literal_searcher(const std::vector<std::string>& literals) {
    m_literals.reserve(literals.size());
    for (const auto& text : literals) {
        m_literals.push_back(detail::make_literal(text));
        m_reach = std::max(m_reach, m_literals.back().offsets[2] + detail::block_size);
    }
}

namespace detail {

// The lanes of the block at `at` where a literal really starts.
std::uint32_t verified_lanes(const unsigned char* window, std::size_t at, std::string_view text,
                             const std::vector<literal_searcher::literal>& literals) {
    std::uint32_t verified = 0;
    for (const auto& lit : literals) {
        std::uint32_t lanes = lane_bits(pair_mask(window, lit)) & ~verified;
        while (lanes != 0) {
            const int lane = __builtin_ctz(lanes);
            lanes &= lanes - 1;
            const std::size_t position = at + static_cast<std::size_t>(lane);
            if (position + lit.text.size() <= text.size() &&
                std::memcmp(text.data() + position, lit.text.data(), lit.text.size()) == 0) {
                verified |= 1u << lane;
            }
        }
    }
    return verified;
}

inline bool block_has_candidate(const unsigned char* window, const std::vector<literal_searcher::literal>& literals) {
    block any = {};
    for (const auto& lit : literals) any |= pair_mask(window, lit);
    return any_lane(any);
}

}  // namespace detail

// Visits the text two blocks at a time while every literal's bytes can be loaded
// straight from it, then the rest through a zero-padded copy (the full comparison
// never accepts a position whose literal would run past the end). `visit` gets a
// block with a candidate and returns where to go on, or npos to stop.
template <class Visit>
void literal_searcher::scan(std::string_view text, Visit&& visit) const {
    if (m_literals.empty()) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    constexpr std::size_t pair = 2 * detail::block_size;
    std::size_t at = 0;
    while (at + pair + m_reach <= size) {
        const unsigned char* window = bytes + at;
        detail::block any0 = {};
        detail::block any1 = {};
        for (const auto& lit : m_literals) {
            any0 |= detail::pair_mask(window, lit);
            any1 |= detail::pair_mask(window + detail::block_size, lit);
        }
        if (!detail::any_lane(any0 | any1)) {
            at += pair;
            continue;
        }
        const std::size_t next = detail::any_lane(any0) ? visit(window, at) : at + detail::block_size;
        if (next == std::string_view::npos) return;
        if (next > at + detail::block_size) {
            at = next;
            continue;
        }
        at = detail::any_lane(any1) ? visit(window + detail::block_size, at + detail::block_size) : at + pair;
        if (at == std::string_view::npos) return;
    }
    std::vector<unsigned char> padded(m_reach);
    while (at < size) {
        const unsigned char* window = bytes + at;
        if (at + m_reach > size) {
            std::fill(padded.begin(), padded.end(), 0);
            std::memcpy(padded.data(), bytes + at, size - at);
            window = padded.data();
        }
        at = detail::block_has_candidate(window, m_literals) ? visit(window, at) : at + detail::block_size;
        if (at == std::string_view::npos) return;
    }
}

void literal_searcher::collect_lines(std::string_view text, std::vector<std::size_t>& starts) const {
    const char* base = text.data();
    std::size_t floor = 0;  // a line start at or before every hit still to come
    bool any = false;
    std::size_t last = 0;
    scan(text, [&](const unsigned char* window, std::size_t at) -> std::size_t {
        std::uint32_t lanes = detail::verified_lanes(window, at, text, m_literals);
        if (lanes == 0) return at + detail::block_size;
        std::size_t hit = at;
        while (lanes != 0) {
            hit = at + static_cast<std::size_t>(__builtin_ctz(lanes));
            lanes &= lanes - 1;
            const void* feed = memrchr(base + floor, '\n', hit - floor);
            const std::size_t start =
                feed == nullptr ? floor : static_cast<std::size_t>(static_cast<const char*>(feed) - base) + 1;
            if (!any || start != last) starts.push_back(start);
            any = true;
            last = start;
            floor = start;
        }
        // The rest of the last hit's line needs no search.
        const void* feed = memchr(base + hit, '\n', text.size() - hit);
        if (feed == nullptr) return std::string_view::npos;
        floor = static_cast<std::size_t>(static_cast<const char*>(feed) - base) + 1;
        return std::max(at + detail::block_size, floor);
    });
}

bool literal_searcher::occurs_in(std::string_view text) const {
    bool found = false;
    scan(text, [&](const unsigned char* window, std::size_t at) -> std::size_t {
        if (detail::verified_lanes(window, at, text, m_literals) == 0) return at + detail::block_size;
        found = true;
        return std::string_view::npos;
    });
    return found;
}

}  // namespace tolvane::ast
