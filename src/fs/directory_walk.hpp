// Depth-first walk of a directory tree in listing order, following symbolic links.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::fs {

// What the walk asks of its user. The walk knows nothing of what is searched for.
class walk_visitor {
public:
    virtual ~walk_visitor() = default;
    // Whether to enter a directory met below the root; `name` is its raw entry name.
    virtual bool enter_directory(std::string_view name) = 0;
    // A regular file (after following links); `name` is its raw entry name.
    virtual void visit_file(const std::string& path, std::string_view name) = 0;
};

// Walks `root` as a directory: entries in the order the platform lists them, each
// subdirectory walked at its place in the listing, paths joined with "/" unless the
// directory's path already ends with one. Whatever cannot be listed or inspected (a
// missing root, a dangling link, an unreadable directory) is passed over silently, and
// so is anything that is neither a directory nor a regular file. A directory that is
// already being walked further up the same chain (same device and inode), reached
// again through a link, is not entered again: such a cycle would otherwise only end
// when the path grew too long.
void walk_tree(const std::string& root, walk_visitor& visitor);

}  // namespace tolvane::fs
