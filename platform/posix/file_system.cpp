/*
 * Answers questions about files and makes small changes to them through direct Linux system calls.
 * A failed call comes back as errno in a std::error_code or as a plain false; setting permissions
 * and removing a directory report nothing. No state is kept between calls, so an answer holds only
 * for the moment it was taken.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace demo {

namespace {

// Must run right after the failed call, before close or another call can overwrite errno.
std::error_code lastError() {
    return {errno, std::system_category()};
}

// The type bits form one number, not separate flags, so they are masked out and compared whole.
FileType typeOf(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return FileType::Regular;
        case S_IFDIR: return FileType::Directory;
        case S_IFLNK: return FileType::Symlink;
        case S_IFCHR: return FileType::CharacterDevice;
        case S_IFBLK: return FileType::BlockDevice;
        case S_IFIFO: return FileType::Fifo;
        case S_IFSOCK: return FileType::Socket;
        default: return FileType::Other;
    }
}

}  // namespace

std::optional<FileFacts> fileFacts(const std::string& path, bool follow, std::error_code& error) {
    struct stat st {};
    // With follow, a symlink is reported as its target and a dangling one is an error; without it,
    // the link itself is described.
    if ((follow ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        error = lastError();
        return std::nullopt;
    }
    error.clear();
    FileFacts facts;
    facts.type = typeOf(st.st_mode);
    // Keeps set-user-ID, set-group-ID and sticky along with the nine rwx bits: a directory of mode
    // 041777 gives 01777.
    facts.permissions = st.st_mode & 07777;
    facts.sticky = (st.st_mode & S_ISVTX) != 0;
    facts.owner = st.st_uid;
    facts.device = st.st_dev;
    facts.inode = st.st_ino;
    return facts;
}

std::error_code directoryNotWritable(const std::string& dir) {
    if (access(dir.c_str(), W_OK | X_OK) != 0) return lastError();
    return {};
}

bool immutableOrAppendOnly(const std::string& path, bool isDirectory) {
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOFOLLOW makes it fail on
    // a symlink. A path that cannot be opened counts as having neither flag.
    const int fd = open(path.c_str(), (isDirectory ? O_DIRECTORY : 0) | O_RDONLY | O_NONBLOCK |
                                          O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
    close(fd);
    return (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

bool mountPoint(const std::string& path) {
    struct statx st {};
    // The mask tells which attributes can be reported here, so an unsupported mount-root bit
    // yields false.
    return statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &st) == 0 &&
           (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

std::uint32_t effectiveUser() {
    return geteuid();
}

std::size_t longestPath() {
    return PATH_MAX;
}

std::size_t longestName() {
    return NAME_MAX;
}

std::error_code createNewFile(const std::string& path) {
    // O_EXCL makes check and creation one step: an existing name, even a dangling symlink, fails
    // with EEXIST.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    close(fd);
    return {};
}

std::error_code copyFileBytes(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return lastError();
    // An existing target is emptied here, before the first read, so from and to must not be the
    // same file. A copy that fails later leaves a partial target.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const std::error_code failed = lastError();
        close(in);
        return failed;
    }
    std::error_code failed;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) failed = lastError();
            break;
        }
        // A short write is carried on; the next one says why it stopped.
        for (ssize_t done = 0; done < got && !failed;) {
            // If 65536 bytes were read and a write takes 40960, done becomes 40960 and the next
            // write asks for the other 24576.
            const ssize_t put = write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put > 0)
                done += put;
            else if (put == 0)
                failed = std::make_error_code(std::errc::io_error);  // no progress
            else if (errno != EINTR)
                failed = lastError();
        }
        if (failed) break;
    }
    close(in);
    // Some file systems report a failed write only when the file is closed.
    if (close(out) != 0 && !failed) failed = lastError();
    return failed;
}

void setPermissions(const std::string& path, std::uint32_t permissions) {
    chmod(path.c_str(), permissions & 07777);
}

std::error_code makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0777) != 0) return lastError();
    return {};
}

void removeEmptyDirectory(const std::string& path) {
    rmdir(path.c_str());  // fails, and keeps it, when anything is in it
}

}  // namespace demo
