// Whole-file reads: regular files only, never blocking on a FIFO, buffer reuse across sizes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "fs/whole_file.hpp"
#include "temp_tree.hpp"

namespace tolvane::fs {
namespace {

class whole_file : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content) { return m_tree.write(name, content); }

    testing_support::temp_tree m_tree;
    const std::string m_dir = m_tree.root();
};

TEST_F(whole_file, reads_files_of_every_size_into_one_buffer) {
    file_buffer buffer;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{3} << 20, std::size_t{10}}) {
        std::string content(size, 'x');
        for (std::size_t i = 0; i < size; i += 97) content[i] = static_cast<char>('a' + i % 26);
        ASSERT_TRUE(buffer.read_regular_file(write("f" + std::to_string(size), content))) << size;
        EXPECT_EQ(buffer.text(), content) << size;
    }
}

TEST_F(whole_file, refuses_what_is_no_regular_file_without_waiting) {
    const std::string fifo = m_dir + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    file_buffer buffer;
    ASSERT_TRUE(buffer.read_regular_file(write("ok", "text")));
    // A FIFO without a writer would block an ordinary open; this must return at once.
    EXPECT_FALSE(buffer.read_regular_file(fifo));
    EXPECT_TRUE(buffer.text().empty());
    EXPECT_FALSE(buffer.read_regular_file(m_dir));
    EXPECT_FALSE(buffer.read_regular_file(m_dir + "/missing"));
    EXPECT_FALSE(buffer.read_regular_file("/dev/zero"));
}

TEST_F(whole_file, follows_symbolic_links) {
    const std::string target = write("target", "linked text");
    const std::string link = m_dir + "/link";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    file_buffer buffer;
    ASSERT_TRUE(buffer.read_regular_file(link));
    EXPECT_EQ(buffer.text(), "linked text");
}

// Kernel views report size 0: a short one is read whole, an endless one is given up at
// a bound instead of being read until memory runs out.
TEST(whole_file_beyond_reported_size, reads_on_within_a_bound_only) {
    if (::access("/proc/self/pagemap", R_OK) != 0) GTEST_SKIP() << "no process file system";
    file_buffer buffer;
    ASSERT_TRUE(buffer.read_regular_file("/proc/self/status"));
    EXPECT_NE(buffer.text().find("Name:"), std::string_view::npos);
    EXPECT_FALSE(buffer.read_regular_file("/proc/self/pagemap"));
    EXPECT_TRUE(buffer.text().empty());
}

}  // namespace
}  // namespace tolvane::fs
