#include "capture/output/output_path.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/file_system.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

/// What a file that is neither a regular file nor a directory is.
const char* kindOf(FileType type) {
    switch (type) {
        case FileType::CharacterDevice: return "a character device";
        case FileType::BlockDevice: return "a block device";
        case FileType::Fifo: return "a FIFO";
        case FileType::Socket: return "a socket";
        default: return "not a regular file";
    }
}

std::string because(const std::string& what, const std::error_code& error) {
    return what + ": " + error.message();
}

bool missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory;
}

/// Why path is not a name the file system can hold, or empty.
std::string nameProblem(const std::string& path, const char* what) {
    if (path.empty()) return std::string("an empty ") + what + " name";
    if (path.size() >= longestPath())
        return because(path.substr(0, 40) + "...",
                       std::make_error_code(std::errc::filename_too_long));
    for (const fs::path& part : fs::path(path))
        if (part.native().size() > longestName())
            return "a name in the path is longer than " + std::to_string(longestName()) +
                   " bytes: " + part.native().substr(0, 24) + "... (" +
                   std::to_string(part.native().size()) + " bytes)";
    return "";
}

/// The directory a file at path goes into.
fs::path parentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

/// Why nothing can be made in directory dir, or empty; what names the goal.
std::string directoryProblem(const fs::path& dir, const std::string& what) {
    std::error_code error;
    const auto facts = fileFacts(dir.string(), true, error);
    if (!facts) return because(what + ": " + dir.string(), error);
    if (facts->type != FileType::Directory)
        return what + ": " + dir.string() + " is not a directory";
    if (const std::error_code denied = directoryNotWritable(dir.string()))
        return because(what + ": " + dir.string(), denied);
    // A file is written under a temporary name and renamed: an append-only
    // directory lets it be made but never renamed or removed.
    if (immutableOrAppendOnly(dir.string(), true))
        return what + ": " + dir.string() + " is immutable or append-only (chattr)";
    return "";
}

/// Why the existing regular file at path (owned by owner) cannot be replaced
/// by a rename within its directory, or empty.
std::string replaceProblem(const std::string& path, std::uint32_t owner) {
    std::error_code error;
    const auto dir = fileFacts(parentOf(path).string(), true, error);
    if (!dir) return because("cannot replace " + path, error);
    const std::string cannot = "cannot replace " + path + ": ";
    if (mountPoint(path)) return cannot + "it is a mount point";
    if (immutableOrAppendOnly(path, false))
        return cannot + "it is immutable or append-only (chattr)";
    const std::uint32_t me = effectiveUser();
    if (dir->sticky && me != 0 && owner != me && dir->owner != me)
        return cannot + "it belongs to another user in a sticky directory";
    return "";
}

}  // namespace

std::string followedPath(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path target = fs::canonical(path, ec);
    return ec ? path : target.string();
}

std::string outputFileProblem(const std::string& path) {
    if (std::string problem = nameProblem(path, "file"); !problem.empty()) return problem;
    std::error_code error;
    std::optional<FileFacts> facts = fileFacts(path, false, error);
    if (!facts) {
        if (!missing(error)) return because("cannot write " + path, error);
        return directoryProblem(parentOf(path), "cannot write " + path);
    }
    std::string target = path;
    if (facts->type == FileType::Symlink) {
        facts = fileFacts(path, true, error);
        if (!facts) {
            if (missing(error)) return path + " is a symlink to nothing";
            return because("cannot write " + path, error);
        }
        target = followedPath(path);
    }
    if (facts->type == FileType::Directory) return path + " is a directory";
    if (facts->type != FileType::Regular)
        return path + " exists and is " + kindOf(facts->type) + ", not a regular file";
    if (std::string problem = directoryProblem(parentOf(target), "cannot write " + path);
        !problem.empty())
        return problem;
    return replaceProblem(target, facts->owner);
}

std::string outputDirectoryProblem(const std::string& path) {
    if (std::string problem = nameProblem(path, "directory"); !problem.empty()) return problem;
    std::error_code error;
    if (const auto facts = fileFacts(path, true, error)) {
        if (facts->type != FileType::Directory) return path + " exists and is not a directory";
        return directoryProblem(path, "cannot write frames into " + path);
    }
    if (!missing(error)) return because("cannot use " + path, error);
    std::error_code unknown;
    if (fileFacts(path, false, unknown)) return path + " is a symlink to nothing";
    // Missing: made from its nearest existing ancestor, which must be a
    // writable directory.
    const std::string what = "cannot create directory " + path;
    fs::path ancestor = fs::path(path).parent_path();
    while (!ancestor.empty() && !fileFacts(ancestor.string(), true, error)) {
        if (!missing(error)) return because(what, error);
        if (fileFacts(ancestor.string(), false, unknown))
            return what + ": " + ancestor.string() + " is a symlink to nothing";
        ancestor = ancestor.parent_path();
    }
    return directoryProblem(ancestor.empty() ? fs::path(".") : ancestor, what);
}

}  // namespace demo
