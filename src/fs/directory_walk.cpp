// The directory walk: listing order, links followed, each linked directory entered once.
#include "fs/directory_walk.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "common/enum_text.hpp"
#include "fs/pseudo_file_system.hpp"

namespace tolvane::fs {

namespace detail {

struct directory_id {
    dev_t device;
    ino_t inode;
    bool operator==(const directory_id&) const = default;
};

struct directory_id_hash {
    std::size_t operator()(const directory_id& id) const noexcept {
        const std::size_t device = std::hash<std::uintmax_t>{}(static_cast<std::uintmax_t>(id.device));
        return device * 0x9e3779b97f4a7c15ULL ^ std::hash<std::uintmax_t>{}(static_cast<std::uintmax_t>(id.inode));
    }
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

// What an entry is after following links, and whether a link led there. For a link the
// device of its target is known too; an entry that is no link lives on the device of
// its directory (mount points aside, which only directories are here).
struct entry_kind {
    entry_type type = entry_type::other;
    bool through_link = false;
    dev_t device = 0;
};

entry_type type_of_status(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return entry_type::directory;
    if (S_ISREG(status.st_mode)) return entry_type::regular_file;
    return entry_type::other;
}

// The listing's own type is used where it settles the question (a directory or regular
// file that is no link); a link asks for the status of its target, and a file system
// that does not say asks first whether the entry is a link.
entry_kind kind_of(unsigned char listed_type, const std::string& path) {
    entry_kind kind;
#ifdef DT_DIR
    if (listed_type == DT_DIR) {
        kind.type = entry_type::directory;
        return kind;
    }
    if (listed_type == DT_REG) {
        kind.type = entry_type::regular_file;
        return kind;
    }
    if (listed_type != DT_LNK && listed_type != DT_UNKNOWN) return kind;
    const bool is_link = listed_type == DT_LNK;
#else
    (void)listed_type;
    const bool is_link = false;
#endif
    struct stat status;
    if (!is_link) {
        if (::lstat(path.c_str(), &status) != 0) return kind;
        if (!S_ISLNK(status.st_mode)) {
            kind.type = type_of_status(status);
            return kind;
        }
    }
    if (::stat(path.c_str(), &status) != 0) return kind;
    kind.type = type_of_status(status);
    kind.through_link = true;
    kind.device = status.st_dev;
    return kind;
}

class walker {
public:
    explicit walker(walk_visitor& visitor) : m_visitor(visitor) {}

    // `parent_device` is the device of the directory whose listing named `dir` (none for
    // the root): while the device stays the same, so does the file system, and its type
    // needs no second look.
    void walk(const std::string& dir, std::optional<dev_t> parent_device, bool through_link) {
        // Only a root can hold a NUL; no platform path can.
        if (std::memchr(dir.data(), '\0', dir.size()) != nullptr) return;
        std::vector<listed_entry> entries;
        dev_t device;
        {
            // The listing is read whole and closed before any subdirectory is entered,
            // so the walk holds one open directory at a time and only the length of
            // paths bounds its depth.
            directory_handle handle(::opendir(dir.c_str()));
            if (handle.get() == nullptr) return;
            const int fd = ::dirfd(handle.get());
            struct stat status;
            if (::fstat(fd, &status) != 0) return;
            const directory_id id{status.st_dev, status.st_ino};
            for (const auto& ancestor : m_chain) {
                if (ancestor == id) return;
            }
            // Links can make one directory reachable by many routes (a lattice of links
            // doubles them at every level, and the kernel's object trees are such
            // lattices); through links each directory is entered once per walk.
            if (through_link && !m_entered_through_link.insert(id).second) return;
            device = status.st_dev;
            if (device != parent_device && !holds_ordinary_files(fd)) return;
            m_chain.push_back(id);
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
            const entry_kind kind = kind_of(entry.type, path);
            switch (kind.type) {
                case entry_type::directory:
                    if (m_visitor.enter_directory(entry.name)) walk(path, device, kind.through_link);
                    continue;
                case entry_type::regular_file:
                    // A file listed here shares the directory's file system; only a link
                    // can lead to a file elsewhere.
                    if (kind.through_link && kind.device != device && !holds_ordinary_files(path)) continue;
                    m_visitor.visit_file(path, entry.name);
                    continue;
                case entry_type::other: continue;
            }
            enum_out_of_range();
        }
        m_chain.pop_back();
    }

private:
    walk_visitor& m_visitor;
    std::vector<directory_id> m_chain;
    std::unordered_set<directory_id, directory_id_hash> m_entered_through_link;
};

}  // namespace detail

void walk_tree(const std::string& root, walk_visitor& visitor) {
    detail::walker(visitor).walk(root, std::nullopt, false);
}

}  // namespace tolvane::fs
