// The driver's room on Linux: RLIMIT_AS against the address space in use,
// read from /proc/self/statm without allocating (platform/driver_room.h).
#include "platform/driver_room.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

namespace demo {

namespace {

// Blocks this large are checked one by one; smaller ones once they add up to it.
constexpr std::uint64_t kCheckEvery = 1024 * 1024;

std::atomic<std::uint64_t> ceiling{0};    // bytes the show may have in use; 0: no room kept
std::atomic<std::uint64_t> unchecked{0};  // bytes allocated since the last check

/// The process's address space in use, bytes; 0 when it cannot be read.
std::uint64_t addressSpaceInUse() {
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[64];
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    std::uint64_t pages = 0;
    for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + static_cast<std::uint64_t>(text[i] - '0');
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

DriverRoom::DriverRoom(std::uint64_t bytes) {
    rlimit limit{};
    if (bytes == 0 || getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    const std::uint64_t allowed = limit.rlim_cur;
    ceiling = allowed > bytes ? allowed - bytes : 1;
}

void DriverRoom::release() {
    ceiling = 0;
}

bool roomLeftFor(std::size_t bytes) {
    const std::uint64_t most = ceiling.load(std::memory_order_relaxed);
    if (most == 0) return true;
    if (bytes < kCheckEvery &&
        unchecked.fetch_add(bytes, std::memory_order_relaxed) + bytes < kCheckEvery)
        return true;
    unchecked.store(0, std::memory_order_relaxed);
    return addressSpaceInUse() + bytes <= most;
}

}  // namespace demo
