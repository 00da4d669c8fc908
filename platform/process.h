#pragma once
// Child processes of a tool (posix/process.cpp, Linux only): a program
// started with a pipe to its standard input, a worker forked from this
// process, waiting for them with a limit and ending them. A failure comes
// back as the system's reason in words.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pipe.h"

namespace demo {

using ProcessId = int;  // a child's id; -1: none

/// How a child ended.
struct ProcessEnd {
    bool bySignal = false;  // ended by a signal; else it exited
    int code = 0;           // its exit code (0..255), or the signal's number
};

/// The system's words for what a signal does ("Aborted", "Killed").
std::string signalDescription(int signal);

/// True when a directory of PATH (/usr/bin:/bin when unset; an empty entry
/// is the current directory) holds an executable file of that name.
bool onPath(const std::string& program);

/// A program started with spawnWithInput.
struct SpawnedProgram {
    ProcessId pid = -1;
    Descriptor input = -1;  // our end of its standard input; a write never waits
    Descriptor log = -1;    // its standard error, kept in memory; -1: it writes to ours
};

/// Starts args[0], found on PATH, directly (never through a shell) with
/// args, reading a pipe as its standard input. It runs in a process group of
/// its own, so that a Ctrl-C on the terminal reaches only us; the stop
/// signals and those a tool ignores (stop_signals.h) are at their defaults
/// in it and none is blocked. False with error set when it cannot start.
bool spawnWithInput(std::vector<std::string> args, SpawnedProgram& program, std::string& error);

/// Up to most bytes from the start of what a program wrote to its log.
std::string readLog(Descriptor log, std::size_t most);

/// Forks this process. The child runs child() and ends with the exit code it
/// returns, its output flushed, without this process's exit handlers; what
/// was buffered before the fork is flushed first, so nothing is written
/// twice. The child's id, or -1 with error set.
ProcessId forkChild(const std::function<int()>& child, std::string& error);

/// The child's end when it has ended (it is then reaped), else nullopt. A
/// child that cannot be waited for counts as having exited with 0.
std::optional<ProcessEnd> endIfEnded(ProcessId pid);

/// Waits for the child to end, however long it takes.
ProcessEnd waitForEnd(ProcessId pid);

/// Waits up to limitMs for the child to end by itself, looking every 10 ms,
/// then kills it (SIGKILL) and waits for that.
ProcessEnd waitOrKill(ProcessId pid, int limitMs);

/// Asks the child to end (SIGTERM).
void terminate(ProcessId pid);

}  // namespace demo
