/*
 * Helpers shared by the capture modes: error and result lines, frame file names, output sizes,
 * ticking the show forward, and creating the files of a run. RunFiles::make has to succeed before
 * writeSound, which writes to a temporary path it set up. Long ticking is cut into slices so that
 * a stop request is noticed on the way.
 */
#include "capture/capture_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "capture/messages.h"
#include "capture/music_render.h"
#include "capture/stop_request.h"

namespace demo {

int fail(const std::string& message, int code) {
    // After a stop request the stop is the one thing to say.
    if (!stopRequested()) say(message);
    return code;
}

std::string framePath(const std::string& dir, std::int64_t k) {
    char name[32];
    // Six digits at least: frame 42 is frame_000042.png. From 1000000 on the names grow longer and
    // no longer sort in frame order.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
    return (std::filesystem::path(dir) / name).string();
}

// Gives the exit code for a show that cannot be used: 1 without a GL context, 2 for an
// antialiasing problem, 0 when usable, with why left empty.
int unusable(const OffscreenShow& show, std::string& why) {
    if (!show.hasContext()) {
        why = show.contextFailure();
        return 1;
    }
    why = show.antialiasingProblem();
    return why.empty() ? 0 : 2;
}

int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started) {
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    say(summaryLine(outputs, frames, seconds));
    return 0;
}

std::uintmax_t fileBytes(const std::string& path) {
    // With an error code file_size does not throw; a file that cannot be read counts as 0 bytes in
    // the summary.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    return ec ? 0 : bytes;
}

std::vector<WrittenOutput> rangeOutputs(const CaptureOptions& options, std::int64_t first,
                                        std::int64_t end) {
    std::vector<WrittenOutput> outputs;
    if (!options.framesDir.empty()) {
        WrittenOutput frames{options.framesDir, 0, end - first};
        for (std::int64_t k = first; k < end; ++k)
            frames.bytes += fileBytes(framePath(options.framesDir, k));
        outputs.push_back(frames);
    }
    for (const std::string* path : {&options.videoPath, &options.audioPath})
        if (!path->empty()) outputs.push_back({*path, fileBytes(*path)});
    return outputs;
}

bool catchUp(OffscreenShow& show, std::uint32_t ms) {
    constexpr std::uint32_t kSlice = 1000;  // ms of show time, about 20 ticks
    // From where the show is: a time before it would count as one 2^32 ms on.
    for (std::uint32_t at = show.tickedUpTo() + kSlice; at < ms; at += kSlice) {
        show.catchUp(at);
        if (stopRequested()) return false;
    }
    show.catchUp(ms);
    return !stopRequested();
}

bool RunFiles::make(const CaptureOptions& options, std::string& error) {
    const auto prepare = [&](std::optional<OutputFile>& file, const std::string& path) {
        if (path.empty()) return true;
        file.emplace(path);
        return file->create(error);
    };
    // A video without --audio needs a sound file of its own, named after it: out.mp4 gets
    // out.mp4.wav. With --audio that file serves both.
    const std::string videoSoundPath =
        !options.videoPath.empty() && options.audioPath.empty() ? options.videoPath + ".wav" : "";
    // Stops at the first file that fails, leaving its message in error; options not given count as
    // success.
    return prepare(audio, options.audioPath) && prepare(video, options.videoPath) &&
           prepare(videoSound, videoSoundPath) && prepare(frame, options.singleFramePath) &&
           (options.framesDir.empty() || framesDir.make(options.framesDir, error));
}

bool writeSound(const RunFiles& files, const CaptureOptions& options, std::int64_t toUs,
                std::string& error) {
    const std::int64_t first = soundFrameAt(options.fromUs);
    // The length is the difference of two positions on the show's own scale, so ranges that meet
    // neither overlap nor leave a gap.
    if (writeShowMusic(files.sound()->temporaryPath(), first, soundFrameAt(toUs) - first, error))
        return true;
    error = "cannot write " +
            (files.audio ? options.audioPath : "the sound of " + options.videoPath) + ": " + error;
    return false;
}

}  // namespace demo
