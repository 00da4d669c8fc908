/*
 * Carries one output from a temporary name to its final one. The calls go in order: create(),
 * writing to temporaryPath(), then commit(); after a failed commit the destructor clears up.
 */
#include "capture/output/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "capture/output/output_path.h"
#include "capture/output/temporary_files.h"
#include "platform/file_system.h"
#include "platform/process_info.h"

namespace demo {

namespace {

// Gives each OutputFile in this process its own number, so two for the same path do not share a
// temporary name.
std::atomic<unsigned> temporaries{0};  // temporary files named by this process

}  // namespace

OutputFile::OutputFile(std::string path_)
    : asked(std::move(path_)),
      path(followedPath(asked)),
      // Same directory, so the rename is atomic.
      temporary(temporaryPathFor(path, ownProcessId(), temporaries++)) {}

OutputFile::~OutputFile() {
    // Without a successful create() nothing is removed, since a file of that name would not be
    // ours.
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
    // Looks at the name again without following links, so a symlink put there since construction
    // is refused.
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
