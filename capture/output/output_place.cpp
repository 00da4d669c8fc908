/*
 * Reduces each path to a device, an inode and a not yet existing rest, then compares two outputs
 * by those instead of by spelling. overlapOf resolves both paths once, tests for equal places,
 * then climbs the parents of each path looking for the other's place.
 */
#include "capture/output/output_place.h"

#include <system_error>

#include "platform/file_system.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

/// The place of a path resolvedPath gave.
OutputPlace placeOfResolved(fs::path path) {
    OutputPlace place;
    std::error_code unknown;
    for (;;) {
        // With only /out existing, /out/a/b.mp4 fails twice, moving "b.mp4" and then "a" into
        // rest; the third round finds /out and returns with rest "a/b.mp4".
        if (const auto facts = fileFacts(path.string(), true, unknown)) {
            place.device = facts->device;
            place.inode = facts->inode;
            return place;
        }
        if (!path.has_relative_path()) return place;  // not even the root: no place known
        // Joining a name to an empty rest would leave a trailing "/".
        place.rest = place.rest.empty() ? path.filename() : path.filename() / place.rest;
        path = path.parent_path();
    }
}

/// True when a directory above resolved path has place.
bool below(const fs::path& path, const OutputPlace& place) {
    // The root is its own parent, so the climb ends there, after testing it.
    for (fs::path above = path; above.has_relative_path();) {
        above = above.parent_path();
        if (placeOfResolved(above) == place) return true;
    }
    return false;
}

}  // namespace

fs::path resolvedPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error) resolved = absolute.lexically_normal();
    fs::path clean;  // without the empty last part a trailing "/" leaves
    for (const fs::path& part : resolved)
        if (!part.empty()) clean /= part;
    return clean;
}

OutputPlace placeOf(const std::string& path) {
    return placeOfResolved(resolvedPath(path));
}

Overlap overlapOf(const std::string& a, const std::string& b) {
    const fs::path first = resolvedPath(a);
    const fs::path second = resolvedPath(b);
    const OutputPlace firstPlace = placeOfResolved(first);
    const OutputPlace secondPlace = placeOfResolved(second);
    if (firstPlace == secondPlace) return Overlap::Same;
    if (below(first, secondPlace)) return Overlap::FirstInside;
    if (below(second, firstPlace)) return Overlap::SecondInside;
    return Overlap::None;
}

}  // namespace demo
