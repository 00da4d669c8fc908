#include "capture/output_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace demo {

OutputFile::OutputFile(std::string path_) : path(std::move(path_)) {
    // Same directory, so the rename is atomic; the extension stays last so
    // tools that look at it (ffmpeg) still see it.
    const std::filesystem::path p(path);
    temporary =
        (p.parent_path() / (".partial-" + std::to_string(getpid()) + "-" + p.filename().string()))
            .string();
}

OutputFile::~OutputFile() {
    if (!committed) std::remove(temporary.c_str());
}

bool OutputFile::commit() {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "demo-capture: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    committed = true;
    return true;
}

}  // namespace demo
