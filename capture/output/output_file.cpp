#include "capture/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "capture/output/output_path.h"

namespace demo {

namespace {

std::atomic<unsigned> temporaries{0};  // temporary files named by this process

/// The extension kept on temporary names, so that a look at the directory
/// tells what they are; left off when unusually long.
std::string extensionOf(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension.size() <= 8 ? extension : "";
}

}  // namespace

OutputFile::OutputFile(std::string path_) : asked(std::move(path_)), path(followedPath(asked)) {
    // Same directory, so the rename is atomic; a short name of its own, so
    // that any name the file system takes still leaves room for it.
    const std::filesystem::path p(path);
    temporary = (p.parent_path() / (".partial-" + std::to_string(getpid()) + "-" +
                                    std::to_string(temporaries++) + extensionOf(p)))
                    .string();
}

OutputFile::~OutputFile() {
    if (created && !committed) std::remove(temporary.c_str());
}

bool OutputFile::create(std::string& error) {
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write " + asked + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    created = true;
    return true;
}

bool OutputFile::commit(std::string& error) {
    struct stat existing {};
    if (lstat(path.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            error = "cannot write " + asked + ": it is no longer a regular file";
            return false;
        }
        chmod(temporary.c_str(), existing.st_mode & 07777);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + asked + ": " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

}  // namespace demo
