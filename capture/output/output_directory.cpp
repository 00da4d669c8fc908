/*
 * Creates a path one component at a time and remembers which directories were new, so that a
 * failure or the destructor can take back those still empty.
 */
#include "capture/output/output_directory.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

namespace demo {

OutputDirectory::~OutputDirectory() {
    removeMade();
}

bool OutputDirectory::make(const std::string& path, std::string& error) {
    std::filesystem::path at;
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        at /= part;
        if (part.empty() || part == "." || part == "..") continue;
        const std::error_code why = makeDirectory(at.string());
        if (!why) {
            made.push_back(at.string());
            continue;
        }
        std::error_code unknown;
        const auto there = fileFacts(at.string(), true, unknown);
        // A directory that was already there, also through a symlink, is accepted but not
        // recorded, so removeMade leaves it alone.
        if (why == std::errc::file_exists && there && there->type == FileType::Directory) continue;
        error = "cannot create directory " + at.string() + ": " + why.message();
        removeMade();
        return false;
    }
    return true;
}

void OutputDirectory::removeMade() {
    // Goes from the back because a parent is empty only once its child is gone.
    while (!made.empty()) {
        removeEmptyDirectory(made.back());  // kept when frames are in it
        made.pop_back();
    }
}

}  // namespace demo
