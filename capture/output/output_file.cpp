#include "capture/output/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "capture/output/output_path.h"
#include "platform/file_system.h"
#include "platform/process_info.h"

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
    temporary = (p.parent_path() / (".partial-" + std::to_string(ownProcessId()) + "-" +
                                    std::to_string(temporaries++) + extensionOf(p)))
                    .string();
}

OutputFile::~OutputFile() {
    if (created && !committed) std::remove(temporary.c_str());
}

bool OutputFile::create(std::string& error) {
    if (const std::error_code failed = createNewFile(temporary)) {
        error = "cannot write " + asked + ": " + failed.message();
        return false;
    }
    created = true;
    return true;
}

bool OutputFile::commit(std::string& error) {
    std::error_code unknown;
    if (const auto existing = fileFacts(path, false, unknown)) {
        if (existing->type != FileType::Regular) {
            error = "cannot write " + asked + ": it is no longer a regular file";
            return false;
        }
        setPermissions(temporary, existing->permissions);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + asked + ": " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

}  // namespace demo
