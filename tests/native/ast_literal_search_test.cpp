// The whole-file literal search that picks the lines worth examining, against a plain search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/ast/literal_searcher.hpp"
#include "engines/ast/literal_set.hpp"

namespace tolvane::ast {
namespace {

// The start of the line of every position where a literal starts, ascending, once each.
std::vector<std::size_t> plain_lines(const std::string& text, const std::vector<std::string>& literals) {
    std::vector<std::size_t> starts;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const bool hit = std::any_of(literals.begin(), literals.end(),
                                     [&](const std::string& l) { return text.compare(p, l.size(), l) == 0; });
        if (!hit) continue;
        const std::size_t feed = p == 0 ? std::string::npos : text.rfind('\n', p - 1);
        const std::size_t start = feed == std::string::npos ? 0 : feed + 1;
        if (starts.empty() || starts.back() != start) starts.push_back(start);
    }
    return starts;
}

struct rng {
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::string text(std::size_t length, std::string_view alphabet) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) s.push_back(alphabet[next() % alphabet.size()]);
        return s;
    }
};

TEST(literal_searcher, agrees_with_a_plain_search) {
    rng r;
    const std::string_view alphabet("ab\nxy\0\xC3", 7);
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::string> literals;
        const std::size_t count = 1 + r.next() % 4;
        for (std::size_t i = 0; i < count; ++i) literals.push_back(r.text(1 + r.next() % 6, alphabet));
        // Short texts stay in the padded tail; long ones with few line feeds cross the
        // two-block loop and its skips to the end of a line.
        const bool long_text = round % 4 == 0;
        const std::string text =
            long_text ? r.text(200 + r.next() % 3000, "abxyyyyyyyyyyyy\n") : r.text(r.next() % 90, alphabet);
        const literal_searcher searcher(literals);
        std::vector<std::size_t> found;
        searcher.collect_lines(text, found);
        const auto expected = plain_lines(text, literals);
        ASSERT_EQ(found, expected) << "round " << round;
        ASSERT_EQ(searcher.occurs_in(text), !expected.empty()) << "round " << round;
    }
}

TEST(literal_searcher, edges_of_the_text) {
    const std::string tail = std::string(100, 'x') + "\nstripe";
    struct edge_case {
        const char* name;
        std::string text;
        std::vector<std::string> literals;
        std::vector<std::size_t> lines;
    };
    const edge_case cases[] = {
        {"literal_ends_the_text", tail, {"stripe"}, {101}},
        {"literal_longer_than_text", "str", {"stripe"}, {}},
        {"empty_text", "", {"x"}, {}},
        {"spanning_a_line_feed", "ab\ncd\nef", {"b\nc"}, {0}},
        {"a_line_feed_alone", "ab\n\ncd\n", {"\n"}, {0, 3, 4}},
        {"nul_bytes", std::string("a\0b\n\0", 5), {std::string("\0", 1)}, {0, 4}},
        {"one_hit_per_line", "stripe stripe\nx stripe\n", {"stripe", "tripe"}, {0, 14}},
        {"hit_in_the_second_block", std::string(40, 'y') + "Stripe" + std::string(80, 'y'), {"Stripe"}, {0}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> found;
        literal_searcher(c.literals).collect_lines(c.text, found);
        EXPECT_EQ(found, c.lines) << c.name;
    }
}

TEST(literal_set, drops_texts_that_contain_another) {
    const literal_set set({"api.stripe.com", "tripe", "charges.create", "tripe", "s.create"});
    EXPECT_EQ(set.texts(), (std::vector<std::string>{"tripe", "s.create"}));
    EXPECT_FALSE(set.matches_every_line());
    const literal_set every({"x", ""});
    EXPECT_TRUE(every.matches_every_line());
    EXPECT_TRUE(every.occurs_in("a"));
    EXPECT_FALSE(every.occurs_in(""));
    EXPECT_TRUE(literal_set(std::vector<std::string>{}).empty());
}

TEST(literal_set, keeps_a_text_spanning_a_line_feed) {
    // "b\nc" holds "c", but starts on the line before it: dropping it would lose line 0.
    const literal_set set({"c", "b\nc"});
    EXPECT_EQ(set.texts(), (std::vector<std::string>{"c", "b\nc"}));
    std::vector<std::size_t> found;
    set.collect_lines("ab\ncd\nef", found);
    EXPECT_EQ(found, (std::vector<std::size_t>{0, 3}));
}

TEST(literal_set, many_texts_still_find_every_line) {
    // More texts than are tried as covering ones: whatever is not dropped is searched,
    // so every line holding any text is found, and repeats are still dropped.
    std::vector<std::string> texts;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        texts.push_back("n" + std::to_string(i) + ";");
        texts.push_back("long.n" + std::to_string(i) + ";x");
        texts.push_back("n" + std::to_string(i) + ";");
        text += i % 3 == 0 ? "long.n" + std::to_string(i) + ";x\n" : "no hit here\n";
    }
    const literal_set set(texts);
    // All 300 short texts stay (none holds another); of the long ones, those holding one
    // of the first 64 kept (n0; to n63;) are dropped, the other 236 stay.
    EXPECT_EQ(set.texts().size(), 300u + 236u);
    std::vector<std::size_t> expected;
    for (std::size_t start = 0, line = 0; start < text.size(); ++line) {
        if (line % 3 == 0) expected.push_back(start);
        start = text.find('\n', start) + 1;
    }
    std::vector<std::size_t> found;
    set.collect_lines(text, found);
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace tolvane::ast
