// The directory walk: listing order, links followed, cycles cut at the first repeat.
#include "fs/directory_walk.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace tolvane::fs {

namespace detail {

struct directory_id {
    dev_t device;
    ino_t inode;
};

class directory_handle {
public:
    explicit directory_handle(DIR* dir) : m_dir(dir) {}
    ~directory_handle() {
        if (m_dir != nullptr) ::closedir(m_dir);
    }
    directory_handle(const directory_handle&) = delete;
    directory_handle& operator=(const directory_handle&) = delete;
    DIR* get() const noexcept { return m_dir; }

private:
    DIR* m_dir;
};

enum class entry_type { directory, regular_file, other };

// One entry of a listing, as the listing gave it.
struct listed_entry {
    std::string name;
    unsigned char type;  // the listing's own type (DT_UNKNOWN where it does not say)
};

// The type of an entry after following links. The listing's own type is used where it
// settles the question (a directory or regular file that is no link); links and file
// systems that do not say ask for the status.
entry_type type_of(unsigned char listed_type, const std::string& path) {
#ifdef DT_DIR
    if (listed_type == DT_DIR) return entry_type::directory;
    if (listed_type == DT_REG) return entry_type::regular_file;
    if (listed_type != DT_LNK && listed_type != DT_UNKNOWN) return entry_type::other;
#else
    (void)listed_type;
#endif
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return entry_type::other;
    if (S_ISDIR(status.st_mode)) return entry_type::directory;
    if (S_ISREG(status.st_mode)) return entry_type::regular_file;
    return entry_type::other;
}

class walker {
public:
    explicit walker(walk_visitor& visitor) : m_visitor(visitor) {}

    void walk(const std::string& dir) {
        // Only a root can hold a NUL; no platform path can.
        if (std::memchr(dir.data(), '\0', dir.size()) != nullptr) return;
        std::vector<listed_entry> entries;
        {
            // The listing is read whole and closed before any subdirectory is entered,
            // so the walk holds one open directory at a time and only the length of
            // paths bounds its depth.
            directory_handle handle(::opendir(dir.c_str()));
            if (handle.get() == nullptr) return;
            struct stat status;
            if (::fstat(::dirfd(handle.get()), &status) != 0) return;
            for (const auto& id : m_chain) {
                if (id.device == status.st_dev && id.inode == status.st_ino) return;
            }
            m_chain.push_back(directory_id{status.st_dev, status.st_ino});
            // The end of the listing, or a failed read, which ends it too: what it
            // delivered stands.
            while (const dirent* entry = ::readdir(handle.get())) {
                const std::string_view name(entry->d_name);
                if (name == "." || name == "..") continue;
#ifdef DT_DIR
                entries.push_back(listed_entry{std::string(name), entry->d_type});
#else
                entries.push_back(listed_entry{std::string(name), 0});
#endif
            }
        }

        std::string path = dir;
        if (path.empty() || path.back() != '/') path.push_back('/');
        const std::size_t prefix = path.size();
        for (const listed_entry& entry : entries) {
            path.resize(prefix);
            path.append(entry.name);
            switch (type_of(entry.type, path)) {
                case entry_type::directory:
                    if (m_visitor.enter_directory(entry.name)) walk(path);
                    break;
                case entry_type::regular_file:
                    m_visitor.visit_file(path, entry.name);
                    break;
                case entry_type::other:
                    break;
            }
        }
        m_chain.pop_back();
    }

private:
    walk_visitor& m_visitor;
    std::vector<directory_id> m_chain;
};

}  // namespace detail

void walk_tree(const std::string& root, walk_visitor& visitor) { detail::walker(visitor).walk(root); }

}  // namespace tolvane::fs
