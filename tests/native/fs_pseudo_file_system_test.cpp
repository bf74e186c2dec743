// Which mounted file systems count as the kernel's pseudo ones: by type, with memory-backed ordinary ones kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fs/pseudo_file_system.hpp"

namespace tolvane::fs {
namespace {

struct mounted_case {
    const char* path;
    bool ordinary;
};

TEST(pseudo_file_system, told_by_type_for_paths_and_open_descriptors) {
#if !defined(__linux__)
    GTEST_SKIP() << "only Linux has these file systems";
#endif
    const mounted_case cases[] = {
        {"/proc", false},
        {"/proc/self/pagemap", false},
        {"/sys", false},
        {"/dev/pts", false},
        {"/sys/fs/cgroup/unified", false},
        // Memory-backed, but holding ordinary files (and /tmp may be one of them).
        {"/dev/shm", true},
        {"/dev", true},
        {TOLVANE_SOURCE_DIR, true},
    };
    int checked = 0;
    for (const auto& c : cases) {
        struct stat status;
        if (::stat(c.path, &status) != 0) continue;  // not mounted here
        EXPECT_EQ(holds_ordinary_files(std::string(c.path)), c.ordinary) << c.path;
        const int fd = ::open(c.path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        EXPECT_EQ(holds_ordinary_files(fd), c.ordinary) << c.path;
        ::close(fd);
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST(pseudo_file_system, what_cannot_be_asked_is_no_ordinary_file_system) {
#if !defined(__linux__)
    GTEST_SKIP() << "elsewhere nothing is asked";
#endif
    EXPECT_FALSE(holds_ordinary_files(std::string("/nonexistent/path")));
    EXPECT_FALSE(holds_ordinary_files(-1));
}

}  // namespace
}  // namespace tolvane::fs
