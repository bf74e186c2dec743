// Tells the kernel's pseudo file systems (process, device and kernel state) from file systems that hold files.
#pragma once

#include <string>

namespace tolvane::fs {

// Whether the file system holding the open descriptor `fd` may hold source files. False
// for the kernel's pseudo file systems (the process table, the device and kernel object
// trees, tracing, control groups and the like), whose "files" are views of kernel state:
// some never end, some block, none is source code. False too when the file system cannot
// be asked, so the caller passes the entry over like any it cannot inspect.
bool holds_ordinary_files(int fd);

// The same for the file system holding the file at `path` (links followed).
bool holds_ordinary_files(const std::string& path);

}  // namespace tolvane::fs
