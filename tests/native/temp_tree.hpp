// A throw-away directory under /tmp for the tests that need real files, removed with all it holds.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tolvane::testing_support {

class temp_tree {
public:
    temp_tree() {
        char pattern[] = "/tmp/tolvane_test_XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        m_root = pattern;
    }
    ~temp_tree() {
        std::error_code ignored;  // a destructor must not throw; what is left stays in /tmp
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
