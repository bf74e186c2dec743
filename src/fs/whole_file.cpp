// Whole-file reads: open, fstat, one read of the known size plus one byte.
#include "fs/whole_file.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::size_t minimum_read = 64 * 1024;

}  // namespace detail

void file_buffer::reserve(std::size_t capacity) {
    if (capacity <= m_capacity) return;
    std::size_t grown = m_capacity < detail::minimum_read ? detail::minimum_read : m_capacity;
    while (grown < capacity) grown = grown > SIZE_MAX / 2 ? capacity : grown * 2;
    // Left uninitialised: every byte used is written by read() first.
    std::unique_ptr<char[]> data(new char[grown]);
    if (m_size != 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = grown;
}

bool file_buffer::read_regular_file(const std::string& path) {
    m_size = 0;
    // O_NONBLOCK: should the path have become a FIFO since it was listed, the open
    // returns at once instead of waiting for a writer; fstat then refuses it.
    detail::file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat status;
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // Asking for one byte more than the known size lets a single read both fetch the
    // file and show that it ends there; a file that grew is read on to its end.
    const std::size_t known = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    reserve(known + 1);
    while (true) {
        if (m_size == m_capacity) reserve(m_capacity + 1);
        const ssize_t got = ::read(fd.get(), m_data.get() + m_size, m_capacity - m_size);
        if (got < 0) {
            if (errno == EINTR) continue;
            m_size = 0;
            return false;
        }
        if (got == 0) break;
        m_size += static_cast<std::size_t>(got);
        // A short read of a regular file means its end; only a file that filled the
        // whole request needs another read to find out.
        if (m_size <= known) {
            if (m_size == known) break;
            continue;
        }
    }
    return true;
}

}  // namespace tolvane::fs
