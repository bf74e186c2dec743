// Depth-first walk of a directory tree in listing order, following symbolic links within bounds.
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
// so is anything that is neither a directory nor a regular file.
//
// Links are followed, within three bounds (a directory is told by device and inode):
// - a directory already being walked further up the same chain is not entered again,
//   so a link back to an ancestor ends at once instead of when the path grows too long;
// - a directory reached through a link is entered at most once per walk, so links that
//   reach one directory by many routes cannot multiply the work; reached as a plain
//   entry of its parent it is entered each time its parent is. A tree in which links
//   lead to each directory by one route at most is walked exactly as without this rule;
// - directories and files of the kernel's pseudo file systems (see
//   pseudo_file_system.hpp) are passed over like unreadable ones.
void walk_tree(const std::string& root, walk_visitor& visitor);

}  // namespace tolvane::fs
