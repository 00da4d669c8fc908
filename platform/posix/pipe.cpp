/*
 * Moves whole messages through Linux pipes despite short transfers and signals. writeAll and
 * readAll loop until the count is met; for a non-blocking end, a caller tries writeSome and, when
 * the pipe is full, waits with waitWritable before trying again. A vanished reader shows up as a
 * return value only once SIGPIPE is ignored.
 */
#include "platform/pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace demo {

bool makePipe(Descriptor& readEnd, Descriptor& writeEnd, std::string& error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

void enlargePipe(Descriptor fd) {
    constexpr int kPipeBytes = 1 << 20;
    fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
}

void closeDescriptor(Descriptor& fd) {
    if (fd >= 0) ::close(fd);
    // With -1 stored, a second call does nothing; the old number may by then belong to another
    // open file.
    fd = -1;
}

bool writeAll(Descriptor fd, const void* data, std::size_t bytes) {
    const auto* at = static_cast<const std::uint8_t*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(fd, at, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

int readAll(Descriptor fd, void* data, std::size_t bytes) {
    auto* at = static_cast<std::uint8_t*>(data);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, at + got, bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // End of input before the first byte is a clean end between messages; after 3 of 8 bytes
        // it gives -1.
        if (n == 0) return got == 0 ? 0 : -1;
        got += static_cast<std::size_t>(n);
    }
    return 1;
}

WriteResult writeSome(Descriptor fd, const void* data, std::size_t bytes, std::size_t& written) {
    written = 0;
    const ssize_t n = ::write(fd, data, bytes);
    if (n > 0) {
        written = static_cast<std::size_t>(n);
        return WriteResult::Wrote;
    }
    if (n < 0 && errno == EINTR) return WriteResult::Interrupted;
    if (n < 0 && errno == EAGAIN) return WriteResult::Full;
    return WriteResult::Closed;  // EPIPE: the reader closed its end
}

int waitReadable(const std::vector<Descriptor>& fds, int ms, std::vector<bool>& ready) {
    std::vector<pollfd> polled;
    polled.reserve(fds.size());
    // poll skips a negative descriptor and leaves its revents 0, so a -1 entry is never ready and
    // indices still match fds.
    for (const Descriptor fd : fds) polled.push_back({fd, POLLIN, 0});
    const int n = poll(polled.data(), polled.size(), ms);
    ready.assign(fds.size(), false);
    // Not only POLLIN counts: a departed writer shows as POLLHUP, and the next read then meets the
    // end.
    for (std::size_t i = 0; n > 0 && i < polled.size(); ++i) ready[i] = polled[i].revents != 0;
    return n;
}

void waitWritable(Descriptor fd, int ms) {
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, ms);
}

void ignoreBrokenPipes() {
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace demo
