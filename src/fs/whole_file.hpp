// Reads a regular file whole into a buffer that is reused from one file to the next.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tolvane::fs {

class file_buffer {
public:
    // Reads the file at `path` whole. False, with nothing kept, when it cannot be opened,
    // is not a regular file by the time it is open (a FIFO or device is never read from),
    // a read fails, or it delivers more than a quarter (at least 64 KiB) beyond the size
    // it reported when opened, as kernel views that report no size and never end do.
    // The buffer holds what the file reported plus one byte (at least 64 KiB) and grows
    // only when the file does. The text stays valid until the next read.
    bool read_regular_file(const std::string& path);

    std::string_view text() const noexcept { return {m_data.get(), m_size}; }

private:
    void reserve(std::size_t capacity);

    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

}  // namespace tolvane::fs
