#include "capture/output/output_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace demo {

OutputDirectory::~OutputDirectory() {
    removeMade();
}

bool OutputDirectory::make(const std::string& path, std::string& error) {
    std::filesystem::path at;
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        at /= part;
        if (part.empty() || part == "." || part == "..") continue;
        if (mkdir(at.c_str(), 0777) == 0) {
            made.push_back(at.string());
            continue;
        }
        struct stat st {};
        const int why = errno;
        if (why == EEXIST && stat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        error = "cannot create directory " + at.string() + ": " + std::strerror(why);
        removeMade();
        return false;
    }
    return true;
}

void OutputDirectory::removeMade() {
    while (!made.empty()) {
        rmdir(made.back().c_str());  // fails, and keeps it, when frames are in it
        made.pop_back();
    }
}

}  // namespace demo
