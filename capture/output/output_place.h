#pragma once
// Where an output lands, whatever its spelling: "v.mp4", "./v.mp4", a path
// through a symlinked directory, a symlink to the file and a second hard link
// all land in one place. Two outputs of a run that share a place, or one of
// which lies inside the other, would overwrite or mislabel each other.
#include <cstdint>
#include <filesystem>
#include <string>

namespace demo {

/// The deepest part of a path that exists (symlinks followed), told by its
/// device and inode, and the normalised rest below it that does not exist yet.
struct OutputPlace {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::filesystem::path rest;  // empty when the whole path exists

    bool operator==(const OutputPlace&) const = default;
};

/// path made absolute against the current directory, its existing part
/// resolved (symlinks, "." and ".."), the rest normalised, no trailing "/".
std::filesystem::path resolvedPath(const std::string& path);

/// Where path lands.
OutputPlace placeOf(const std::string& path);

enum class Overlap {
    None,         // apart
    Same,         // one place
    FirstInside,  // the first lies inside the second (a directory)
    SecondInside  // the second lies inside the first
};

/// How the places of outputs a and b meet.
Overlap overlapOf(const std::string& a, const std::string& b);

}  // namespace demo
