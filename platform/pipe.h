#pragma once
// Pipes between a tool's processes (posix/pipe.cpp, Linux only): whole
// reads and writes, a write that never waits, and waiting for an end to be
// ready. A failure comes back as the system's reason in words.
#include <cstddef>
#include <string>
#include <vector>

namespace demo {

using Descriptor = int;  // an open pipe end; -1: none

/// A pipe whose ends a program started later does not inherit. False with
/// error set when none can be had.
bool makePipe(Descriptor& readEnd, Descriptor& writeEnd, std::string& error);

/// Asks for a pipe buffer of up to a mebibyte (the most an unprivileged
/// process may have by default), so that a large message crosses in a few
/// writes rather than in 64 kB steps that each wait for the reader. Where
/// the system refuses, the pipe stays as it was.
void enlargePipe(Descriptor fd);

/// Closes fd if it is open and sets it to -1.
void closeDescriptor(Descriptor& fd);

/// Writes every byte, waiting as long as it takes. False when the reader is
/// gone or the write failed.
bool writeAll(Descriptor fd, const void* data, std::size_t bytes);

/// Reads exactly bytes: 1 done, 0 the writer closed its end before the first
/// byte, -1 it closed it part-way or the read failed.
int readAll(Descriptor fd, void* data, std::size_t bytes);

/// What one write to a non-blocking end did.
enum class WriteResult {
    Wrote,        // some bytes went (written says how many)
    Full,         // the pipe takes nothing now
    Interrupted,  // a signal came first; nothing went
    Closed,       // the reader is gone, or the write failed
};
WriteResult writeSome(Descriptor fd, const void* data, std::size_t bytes, std::size_t& written);

/// Waits up to ms for fds to have something to read (or their writer to be
/// gone); ready[i] then tells which. How many are ready: 0 or less when
/// none is (time up, or a signal came).
int waitReadable(const std::vector<Descriptor>& fds, int ms, std::vector<bool>& ready);

/// Waits up to ms for a full pipe to take bytes again.
void waitWritable(Descriptor fd, int ms);

/// From now on a write to a pipe without a reader fails (SIGPIPE ignored)
/// instead of ending the process.
void ignoreBrokenPipes();

}  // namespace demo
