#pragma once
// A read-only file over bytes in memory: what the music player reads the
// embedded module through. Does not own or copy the bytes.
#include <cstdint>

namespace demo {

struct MemoryFile {
    std::int32_t length = 0;              // bytes in the image
    std::int32_t position = 0;            // read position, 0 <= position <= length
    const unsigned char* data = nullptr;  // first byte of the image; not owned

    /// Copies up to size bytes from position into buffer and advances past
    /// them; a read that would cross the end is cut short there. Returns the
    /// count copied (0 at the end, and for a size below 1).
    std::int32_t read(void* buffer, std::int32_t size);

    /// Moves position: mode 0 to offset, 1 by offset, 2 to length + offset;
    /// any other mode leaves it. The result is clamped to 0 .. length.
    void seek(std::int32_t offset, int mode);

    std::int32_t tell() const { return position; }
};

}  // namespace demo
