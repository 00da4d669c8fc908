/*
 * Builds and recognises the names of frame files, and creates a run's outputs before the work
 * starts. make takes them in a fixed order and stops at the first failure.
 */
#include "capture/output/run_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace demo {

namespace {
constexpr std::string_view kFramePrefix = "frame_";
constexpr std::string_view kFrameSuffix = ".png";
constexpr std::size_t kFrameDigits = 6;  // framePath pads the number to six at least
}  // namespace

std::string framePath(const std::string& dir, std::int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
    return (std::filesystem::path(dir) / name).string();
}

bool isFrameName(const std::string& name) {
    if (!name.starts_with(kFramePrefix) || !name.ends_with(kFrameSuffix)) return false;
    // The prefix ends in "_" and the suffix starts with ".", so they cannot overlap and the length
    // cannot go below zero; "frame_.png" gives no digits.
    const std::string_view digits = std::string_view(name).substr(
        kFramePrefix.size(), name.size() - kFramePrefix.size() - kFrameSuffix.size());
    // More than six digits must pass too: frame 1000000 is "frame_1000000.png".
    return digits.size() >= kFrameDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool RunFiles::make(const CaptureOptions& options, std::string& error) {
    const auto prepare = [&](std::optional<OutputFile>& file, const std::string& path) {
        // An output not asked for counts as success and leaves its optional empty, which sound()
        // relies on.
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
