// The running process's sandbox host: stat, realpath and getenv on this machine, and its refusal.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "sandbox/sandbox_application.hpp"
#include "sandbox/sandbox_host.hpp"
#include "temp_tree.hpp"

namespace tolvane::sandbox {
namespace {

// Each test gets a fresh temp directory, that directory's path with links resolved, and the host
// under test.
class system_host : public ::testing::Test {
protected:
    void SetUp() override {
        // The temp directory may sit under a symlink, so canonical results are compared against
        // this resolved path rather than against m_dir.
        char* resolved = ::realpath(m_dir.c_str(), nullptr);
        ASSERT_NE(resolved, nullptr);
        m_real_dir = resolved;
        std::free(resolved);
    }

    testing_support::temp_tree m_tree;
    // This is initialised from m_tree, so it must stay declared after m_tree, because members are
    // constructed in declaration order.
    const std::string m_dir = m_tree.root();
    std::string m_real_dir;  // /tmp may itself be a link
    system_sandbox_host m_host;
};

TEST_F(system_host, existence_follows_links) {
    ASSERT_EQ(::mkdir((m_dir + "/tree").c_str(), 0755), 0);
    std::ofstream(m_dir + "/file") << "x";
    ASSERT_EQ(::symlink("tree", (m_dir + "/to_tree").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (m_dir + "/dangling").c_str()), 0);
    EXPECT_TRUE(m_host.exists("/"));
    EXPECT_TRUE(m_host.exists(m_dir + "/tree"));
    EXPECT_TRUE(m_host.exists(m_dir + "/file"));
    EXPECT_TRUE(m_host.exists(m_dir + "/to_tree"));
    // A link whose target is missing counts as absent, because existence is judged on the target.
    EXPECT_FALSE(m_host.exists(m_dir + "/dangling"));
    EXPECT_FALSE(m_host.exists(m_dir + "/missing"));
    // A path that continues through a regular file does not exist.
    EXPECT_FALSE(m_host.exists(m_dir + "/file/below"));
    // A NUL would make the C call answer for the shorter path before it.
    EXPECT_FALSE(m_host.exists(m_dir + std::string("\0/missing", 9)));
}

TEST_F(system_host, canonical_form_resolves_links_and_relative_paths) {
    ASSERT_EQ(::mkdir((m_dir + "/tree").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("tree", (m_dir + "/to_tree").c_str()), 0);
    EXPECT_EQ(m_host.canonicalize(m_dir + "/to_tree"), m_real_dir + "/tree");
    // Both the .. step and the trailing slash are resolved away, and the result has no trailing
    // slash.
    EXPECT_EQ(m_host.canonicalize(m_dir + "/tree/../to_tree/"), m_real_dir + "/tree");
    EXPECT_EQ(m_host.canonicalize(m_dir + "/missing"), std::nullopt);
    EXPECT_EQ(m_host.canonicalize(""), std::nullopt);
    // An embedded NUL gives no result instead of resolving the part before it.
    EXPECT_EQ(m_host.canonicalize(m_dir + std::string("\0", 1)), std::nullopt);
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    const std::string current = cwd;
    std::free(cwd);
    // The working directory may itself contain links, so the expected value is its realpath.
    char* real_cwd = ::realpath(current.c_str(), nullptr);
    ASSERT_NE(real_cwd, nullptr);
    EXPECT_EQ(m_host.canonicalize("."), std::string(real_cwd));
    std::free(real_cwd);
}

// Values come back unchanged even when they are not valid UTF-8, and an empty value is told apart
// from an unset one.
TEST_F(system_host, environment_variables_as_raw_bytes) {
    ASSERT_EQ(::setenv("TOLVANE_SANDBOX_TEST_VALUE", "/h\xFF", 1), 0);
    EXPECT_EQ(m_host.environment_variable("TOLVANE_SANDBOX_TEST_VALUE"), "/h\xFF");
    ASSERT_EQ(::setenv("TOLVANE_SANDBOX_TEST_VALUE", "", 1), 0);
    EXPECT_EQ(m_host.environment_variable("TOLVANE_SANDBOX_TEST_VALUE"), "");
    ASSERT_EQ(::unsetenv("TOLVANE_SANDBOX_TEST_VALUE"), 0);
    EXPECT_EQ(m_host.environment_variable("TOLVANE_SANDBOX_TEST_VALUE"), std::nullopt);
}

#if !defined(__APPLE__)
TEST_F(system_host, refuses_to_confine_without_seatbelt) {
    // Off Apple platforms, confining must fail with the Seatbelt refusal wrapped in the
    // application-level prefix.
    const outcome<confined> applied = apply_sandbox(m_host, m_dir, true);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.message(),
              "Sandbox application failed: macOS Seatbelt sandbox failed: Seatbelt is not available on this platform");
    // Still unconfined: a file outside the tree can be written and read back.
    const std::string outside = m_dir + "_outside";
    { std::ofstream(outside) << "still free"; }
    // Writing outside the tree and reading it back shows that the failed attempt left the process
    // unconfined.
    std::string back;
    std::getline(std::ifstream(outside), back);
    EXPECT_EQ(back, "still free");
    ::unlink(outside.c_str());
}
#endif

}  // namespace
}  // namespace tolvane::sandbox
