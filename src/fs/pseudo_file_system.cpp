// The pseudo file systems are told apart by the type that statfs reports, never by path.
#include "fs/pseudo_file_system.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace tolvane::fs {

#if defined(__linux__)

namespace detail {

// The magic numbers the kernel reports in f_type. File systems that hold ordinary files
// are deliberately absent even when they live in memory: tmpfs and devtmpfs (which share
// one number, and /tmp is often tmpfs), ramfs, hugetlbfs, FUSE, overlay and autofs (whose
// mounts hold real file systems).
constexpr std::array<std::uint32_t, 20> pseudo_types{
    0x00009fa0,  // proc
    0x62656572,  // sysfs
    0x64626720,  // debugfs
    0x74726163,  // tracefs (trace_pipe blocks a reader for ever)
    0x73636673,  // securityfs
    0x0027e0eb,  // cgroup
    0x63677270,  // cgroup2
    0x00001cd1,  // devpts
    0xcafe4a11,  // bpf
    0x6165676c,  // pstore
    0x62656570,  // configfs
    0xf97cff8c,  // selinuxfs
    0x43415d53,  // smackfs
    0xde5e81e4,  // efivarfs
    0x65735543,  // fusectl
    0x42494e4d,  // binfmt_misc
    0x19800202,  // mqueue
    0x6e736673,  // nsfs
    0x07655821,  // resctrl
    0xabba1974,  // xenfs
};

bool is_ordinary_type(const struct statfs& status) {
    // f_type is a signed word of varying width; the numbers are 32 bits wide.
    const auto type = static_cast<std::uint32_t>(status.f_type);
    return std::find(pseudo_types.begin(), pseudo_types.end(), type) == pseudo_types.end();
}

}  // namespace detail

bool holds_ordinary_files(int fd) {
    struct statfs status;
    return ::fstatfs(fd, &status) == 0 && detail::is_ordinary_type(status);
}

bool holds_ordinary_files(const std::string& path) {
    struct statfs status;
    return ::statfs(path.c_str(), &status) == 0 && detail::is_ordinary_type(status);
}

#else

// Elsewhere there is no process or kernel-object file system to walk into; the device
// file system holds nothing but devices and links, which the walk never reads.
bool holds_ordinary_files(int) { return true; }
bool holds_ordinary_files(const std::string&) { return true; }

#endif

}  // namespace tolvane::fs
