#include "capture/output/run_files.h"

#include <cstdio>
#include <filesystem>

namespace demo {

std::string framePath(const std::string& dir, std::int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
    return (std::filesystem::path(dir) / name).string();
}

bool RunFiles::make(const CaptureOptions& options, std::string& error) {
    const auto prepare = [&](std::optional<OutputFile>& file, const std::string& path) {
        if (path.empty()) return true;
        file.emplace(path);
        return file->create(error);
    };
    const std::string videoSoundPath =
        !options.videoPath.empty() && options.audioPath.empty() ? options.videoPath + ".wav" : "";
    return prepare(audio, options.audioPath) && prepare(video, options.videoPath) &&
           prepare(videoSound, videoSoundPath) && prepare(frame, options.singleFramePath) &&
           (options.framesDir.empty() || framesDir.make(options.framesDir, error));
}

}  // namespace demo
