#pragma once
// Where a capture may write, checked before any work: a file the run will
// write (--frame, --audio, --video) or the directory of its frames (--frames).
// A symlink is followed to what it names, so that a run replaces the file the
// link points at and never the link itself. Nothing is created here.
#include <string>

namespace demo {

/// Why a file cannot be written, or later replaced, at path; empty when it can.
/// Refused: an empty name, a name longer than the file system allows, a
/// symlink to nothing or in a loop, a directory, anything that exists and is
/// not a regular file (a device, FIFO or socket), a file that cannot be
/// replaced (immutable, a mount point, another user's in a sticky directory)
/// and a parent that is not a writable directory.
std::string outputFileProblem(const std::string& path);

/// Why frames cannot be written into directory path, made if missing; empty
/// when they can.
std::string outputDirectoryProblem(const std::string& path);

/// path, or what it names when its last component is a symlink.
std::string followedPath(const std::string& path);

}  // namespace demo
