// MemoryFile: read, seek and tell over an image in memory.
#include "shell/memory_file.h"

#include <cstring>

namespace demo {

std::int32_t MemoryFile::read(void* buffer, std::int32_t size) {
    if (size <= 0 || position >= length) return 0;
    // 64-bit sum: position + size cannot overflow.
    std::int32_t count = size;
    if (static_cast<std::int64_t>(position) + size >= length) count = length - position;
    std::memcpy(buffer, data + position, static_cast<std::size_t>(count));
    position += count;
    return count;
}

void MemoryFile::seek(std::int32_t offset, int mode) {
    std::int64_t to = position;
    switch (mode) {
        case 0: to = offset; break;
        case 1: to = static_cast<std::int64_t>(position) + offset; break;
        case 2: to = static_cast<std::int64_t>(length) + offset; break;
        default: return;
    }
    if (to > length) to = length;
    if (to < 0) to = 0;
    position = static_cast<std::int32_t>(to);
}

}  // namespace demo
