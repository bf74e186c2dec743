// Whole-file reads: open, fstat, one read of the known size plus one byte, growth bounded.
#include "fs/whole_file.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tolvane::fs {

namespace detail {

class file_descriptor {
public:
    explicit file_descriptor(int fd) : m_fd(fd) {}
    ~file_descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    int get() const noexcept { return m_fd; }

private:
    int m_fd;
};

// Small files share one buffer of this size instead of each asking for its own.
constexpr std::size_t minimum_capacity = 64 * 1024;

// How many bytes a file may deliver when it reported `known`: a quarter more, and at
// least 64 KiB more. A file that is being appended to while it is read still fits; one
// that keeps yielding data (a kernel view that reports size 0 and never ends) is given
// up once it passes this, instead of being read until memory runs out.
std::size_t allowed_size(std::size_t known) {
    const std::size_t slack = std::max(minimum_capacity, known / 4);
    return known > SIZE_MAX - 1 - slack ? SIZE_MAX - 1 : known + slack;
}

}  // namespace detail

void file_buffer::reserve(std::size_t capacity) {
    if (capacity <= m_capacity) return;
    if (capacity < detail::minimum_capacity) capacity = detail::minimum_capacity;
    // Nothing to keep: let the old buffer go first, so that a large file never costs
    // the old and the new buffer at once.
    if (m_size == 0) {
        m_data.reset();
        m_capacity = 0;
    }
    // Left uninitialised: every byte used is written by read() first.
    std::unique_ptr<char[]> data(new char[capacity]);
    if (m_size != 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

bool file_buffer::read_regular_file(const std::string& path) {
    m_size = 0;
    // O_NONBLOCK: should the path have become a FIFO since it was listed, the open
    // returns at once instead of waiting for a writer; fstat then refuses it.
    detail::file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat status;
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const std::uintmax_t reported = status.st_size > 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    const std::size_t known = reported < SIZE_MAX - 1 ? static_cast<std::size_t>(reported) : SIZE_MAX - 1;
    // One byte more than the known size lets a single read both fetch the file and show
    // that it ends there (the read comes back short); a file that grew fills it.
    const std::size_t bound = detail::allowed_size(known) + 1;
    reserve(known + 1);
    while (true) {
        const std::size_t room = std::min(m_capacity, bound);
        if (m_size == room) {
            // Past what the file may deliver: it is not read whole, so not at all.
            if (room == bound) {
                m_size = 0;
                return false;
            }
            reserve(std::min(bound, m_capacity + std::max(detail::minimum_capacity, m_capacity / 4)));
            continue;
        }
        const ssize_t got = ::read(fd.get(), m_data.get() + m_size, room - m_size);
        if (got < 0) {
            if (errno == EINTR) continue;
            m_size = 0;
            return false;
        }
        if (got == 0) break;
        m_size += static_cast<std::size_t>(got);
        // Every request reaches past the known size, so arriving exactly there is a
        // short read: the end. Anything else (a file that shrank or grew, a read cut
        // short) needs another read to find out.
        if (m_size == known) break;
    }
    return true;
}

}  // namespace tolvane::fs
