#pragma once
// The names a file is written under until complete: ".partial-PID-N" with
// the final name's extension, beside it, PID the writing process and N its
// count. A process killed by a signal cannot remove its own; the process that
// started it knows its id and clears them away.
#include <string>
#include <vector>

namespace demo {

/// The n-th temporary name of process pid for a file written at path (a
/// symlink there already followed): in path's directory.
std::string temporaryPathFor(const std::string& path, int pid, unsigned n);

/// Removes every temporary file of the processes pids in dir, and in the
/// directories the symlinks to files in dir point into (a name that is such a
/// symlink is written beside the file it names).
void removeTemporaries(const std::string& dir, const std::vector<int>& pids);

}  // namespace demo
