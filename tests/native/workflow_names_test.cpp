// The packed name table and the byte-order ranking that ordering is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "workflow/name_order.hpp"
#include "workflow/name_table.hpp"

namespace tolvane::workflow::detail {
namespace {

TEST(workflow_name_table, insert_and_find) {
    const std::vector<std::string> names = {"", "a", "ab", std::string("a\0", 2), "\xC3\xA9", "b"};
    name_table table(names.size() + 2);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto [id, added] = table.insert(names[i]);
        EXPECT_TRUE(added) << i;
        EXPECT_EQ(id, i);
    }
    auto [again, added] = table.insert("ab");
    EXPECT_FALSE(added);
    EXPECT_EQ(again, 2u);
    EXPECT_EQ(table.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table.find(names[i]), i) << i;
        EXPECT_EQ(table.name(static_cast<name_id>(i)), names[i]) << i;
    }
    for (const char* missing : {"A", "abc", "c", " a"}) EXPECT_EQ(table.find(missing), no_name) << missing;
}

// Ranks must equal the positions that a plain sort of the names gives.
void expect_ranks_match_sort(const std::vector<std::string>& names) {
    name_table table(names.size());
    for (const std::string& name : names) ASSERT_TRUE(table.insert(name).second);
    std::vector<std::uint32_t> rank = byte_order_ranks(table);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(rank.size(), names.size());
    for (std::size_t id = 0; id < names.size(); ++id) {
        ASSERT_LT(rank[id], sorted.size());
        EXPECT_EQ(sorted[rank[id]], names[id]) << "name " << id;
    }
}

TEST(workflow_name_order, small_sets) {
    expect_ranks_match_sort({});
    expect_ranks_match_sort({"only"});
    expect_ranks_match_sort({"b", "B", "a", "", "a10", "a9", "\xFF", std::string("a\0", 2)});
}

// Thousands of names over a tiny alphabet that includes NUL and 0xFF: long shared
// prefixes, names that are prefixes of others, NUL bytes next to zero padding, at
// every chunk boundary, in runs large enough for the radix passes.
TEST(workflow_name_order, dense_names_over_tiny_alphabet) {
    std::mt19937 random(99);
    const char alphabet[] = {'\0', 'a', 'b', '\xFF'};
    std::set<std::string> unique;
    while (unique.size() < 6000) {
        std::string name(random() % 3 == 0 ? 20 : 0, 'a');  // a third share twenty bytes
        const std::size_t length = random() % 22;
        for (std::size_t i = 0; i < length; ++i) name += alphabet[random() % 4];
        unique.insert(name);
    }
    std::vector<std::string> names(unique.begin(), unique.end());
    std::shuffle(names.begin(), names.end(), random);
    expect_ranks_match_sort(names);
}

TEST(workflow_name_order, generated_names_sharing_prefixes) {
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        names.push_back("service-stage-" + std::to_string((i * 7919) % 3001) + "-task-" + std::to_string(i));
        names.push_back("s" + std::to_string(i));
    }
    expect_ranks_match_sort(names);
}

}  // namespace
}  // namespace tolvane::workflow::detail
