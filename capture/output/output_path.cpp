#include "capture/output/output_path.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace demo {

namespace fs = std::filesystem;

namespace {

/// What a file that is neither a regular file nor a directory is.
const char* kindOf(mode_t mode) {
    static const struct {
        mode_t type;
        const char* name;
    } kKinds[] = {
        {S_IFCHR, "a character device"},
        {S_IFBLK, "a block device"},
        {S_IFIFO, "a FIFO"},
        {S_IFSOCK, "a socket"},
    };
    for (const auto& kind : kKinds)
        if ((mode & S_IFMT) == kind.type) return kind.name;
    return "not a regular file";
}

std::string because(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

/// Why path is not a name the file system can hold, or empty.
std::string nameProblem(const std::string& path, const char* what) {
    if (path.empty()) return std::string("an empty ") + what + " name";
    if (path.size() >= PATH_MAX) return because(path.substr(0, 40) + "...", ENAMETOOLONG);
    for (const fs::path& part : fs::path(path))
        if (part.native().size() > NAME_MAX)
            return "a name in the path is longer than " + std::to_string(NAME_MAX) +
                   " bytes: " + part.native().substr(0, 24) + "... (" +
                   std::to_string(part.native().size()) + " bytes)";
    return "";
}

/// The directory a file at path goes into.
fs::path parentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

/// The inode flags of an open file (chattr); 0 when they cannot be read.
int inodeFlags(const char* path, int openFlags) {
    const int fd = open(path, openFlags | O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
    close(fd);
    return flags;
}

/// Why nothing can be made in directory dir, or empty; what names the goal.
std::string directoryProblem(const fs::path& dir, const std::string& what) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return because(what + ": " + dir.string(), errno);
    if (!S_ISDIR(st.st_mode)) return what + ": " + dir.string() + " is not a directory";
    if (access(dir.c_str(), W_OK | X_OK) != 0) return because(what + ": " + dir.string(), errno);
    // A file is written under a temporary name and renamed: an append-only
    // directory lets it be made but never renamed or removed.
    if ((inodeFlags(dir.c_str(), O_DIRECTORY) & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
        return what + ": " + dir.string() + " is immutable or append-only (chattr)";
    return "";
}

/// True when path is where a file system (or a bind mount) is mounted.
bool mountPoint(const char* path) {
    struct statx st {};
    return statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &st) == 0 &&
           (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

/// Why the existing regular file at path (st) cannot be replaced by a rename
/// within its directory, or empty.
std::string replaceProblem(const std::string& path, const struct stat& st) {
    const fs::path dir = parentOf(path);
    struct stat dirSt {};
    if (stat(dir.c_str(), &dirSt) != 0) return because("cannot replace " + path, errno);
    const std::string cannot = "cannot replace " + path + ": ";
    if (mountPoint(path.c_str())) return cannot + "it is a mount point";
    if ((inodeFlags(path.c_str(), 0) & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
        return cannot + "it is immutable or append-only (chattr)";
    const uid_t me = geteuid();
    if ((dirSt.st_mode & S_ISVTX) != 0 && me != 0 && st.st_uid != me && dirSt.st_uid != me)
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
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return because("cannot write " + path, errno);
        return directoryProblem(parentOf(path), "cannot write " + path);
    }
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        if (stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return path + " is a symlink to nothing";
            return because("cannot write " + path, errno);
        }
        target = followedPath(path);
    }
    if (S_ISDIR(st.st_mode)) return path + " is a directory";
    if (!S_ISREG(st.st_mode))
        return path + " exists and is " + kindOf(st.st_mode) + ", not a regular file";
    if (std::string problem = directoryProblem(parentOf(target), "cannot write " + path);
        !problem.empty())
        return problem;
    return replaceProblem(target, st);
}

std::string outputDirectoryProblem(const std::string& path) {
    if (std::string problem = nameProblem(path, "directory"); !problem.empty()) return problem;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return path + " exists and is not a directory";
        return directoryProblem(path, "cannot write frames into " + path);
    }
    if (errno != ENOENT) return because("cannot use " + path, errno);
    if (lstat(path.c_str(), &st) == 0) return path + " is a symlink to nothing";
    // Missing: made from its nearest existing ancestor, which must be a
    // writable directory.
    const std::string what = "cannot create directory " + path;
    fs::path ancestor = fs::path(path).parent_path();
    while (!ancestor.empty() && stat(ancestor.c_str(), &st) != 0) {
        if (errno != ENOENT) return because(what, errno);
        if (lstat(ancestor.c_str(), &st) == 0)
            return what + ": " + ancestor.string() + " is a symlink to nothing";
        ancestor = ancestor.parent_path();
    }
    return directoryProblem(ancestor.empty() ? fs::path(".") : ancestor, what);
}

bool sameOutput(const std::string& a, const std::string& b) {
    std::error_code ec;
    const fs::path fa = fs::weakly_canonical(followedPath(a), ec);
    const fs::path fb = fs::weakly_canonical(followedPath(b), ec);
    return fa == fb;
}

}  // namespace demo
