// A throw-away directory for tests with real files, in temp_directory_path() (TMPDIR), removed with all it holds.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tolvane::testing_support {

class temp_tree {
public:
    // Throws, so that the test that needs it fails with the reason, when it cannot be made.
    temp_tree() {
        const std::filesystem::path base = std::filesystem::absolute(std::filesystem::temp_directory_path());
        std::string pattern = (base / "tolvane_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                                    std::error_code(errno, std::generic_category()));
        }
        m_root = pattern;
    }
    ~temp_tree() {
        std::error_code ignored;  // a destructor must not throw; what is left stays behind
        std::filesystem::remove_all(m_root, ignored);
    }
    temp_tree(const temp_tree&) = delete;
    temp_tree& operator=(const temp_tree&) = delete;

    const std::string& root() const { return m_root; }
    std::string path(const std::string& relative) const { return m_root + "/" + relative; }

    // Writes the file, creating the directories on its way.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path target = path(relative);
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
        return target.string();
    }
    void make_directory(const std::string& relative) const { std::filesystem::create_directories(path(relative)); }

private:
    std::string m_root;
};

}  // namespace tolvane::testing_support
