#include "capture/capture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "capture/capture_options.h"
#include "capture/ffmpeg_pipe.h"
#include "capture/frame_benchmark.h"
#include "capture/frame_clock.h"
#include "capture/image.h"
#include "capture/music_render.h"
#include "capture/offscreen_show.h"
#include "capture/output_file.h"
#include "capture/png_sequence_writer.h"
#include "capture/progress.h"
#include "capture/run_summary.h"
#include "capture/wav_writer.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

constexpr int kPngThreads = 3;  // PNG encoding overlaps rendering

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "demo-capture: %s\n", message.c_str());
    return code;
}

std::int64_t sampleAt(std::int64_t us) {
    return us * MusicPlayer::kSampleRate / 1000000;
}

std::string framePath(const std::string& dir, std::int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
    return (std::filesystem::path(dir) / name).string();
}

bool writeAudio(const std::string& path, std::int64_t fromUs, std::int64_t toUs) {
    const std::int64_t first = sampleAt(fromUs);
    const std::int64_t count = sampleAt(toUs) - first;
    std::vector<std::int16_t> frames;
    if (!renderShowMusic(first, count, frames)) return false;
    return writeWav(path, MusicPlayer::kSampleRate, frames);
}

/// Exit code when the offscreen show cannot draw what was asked, else 0.
int unusable(const OffscreenShow& show) {
    if (!show.hasContext()) return fail("no offscreen OpenGL context", 1);
    if (const std::string problem = show.antialiasingProblem(); !problem.empty())
        return fail(problem, 2);
    return 0;
}

using SteadyClock = std::chrono::steady_clock;

/// Says in one line on standard error what was written, and returns 0.
int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started) {
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    std::fprintf(stderr, "demo-capture: %s\n", summaryLine(outputs, frames, seconds).c_str());
    return 0;
}

std::uintmax_t fileBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    return ec ? 0 : bytes;
}

int captureSingleFrame(const CaptureOptions& options, SteadyClock::time_point started) {
    OffscreenShow show(options.width, options.height, options.aa);
    if (const int code = unusable(show)) return code;
    show.start();
    const Image image = show.frameAt(static_cast<std::uint32_t>(*options.singleFrameUs / 1000));
    OutputFile file(options.singleFramePath);
    if (!writePng(image, file.temporaryPath()) || !file.commit()) return 1;
    return report({{options.singleFramePath, fileBytes(options.singleFramePath)}}, 1, started);
}

/// What a range capture wrote, in the order the options name it.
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

int captureRange(const CaptureOptions& options, std::int64_t toUs,
                 SteadyClock::time_point started) {
    // Made first: a size the driver cannot draw writes nothing.
    std::unique_ptr<OffscreenShow> show;
    if (!options.framesDir.empty() || !options.videoPath.empty()) {
        show = std::make_unique<OffscreenShow>(options.width, options.height, options.aa);
        if (const int code = unusable(*show)) return code;
    }
    std::unique_ptr<OutputFile> audioFile;
    std::unique_ptr<OutputFile> videoSound;  // the video's sound, never kept
    if (!options.audioPath.empty()) {
        audioFile = std::make_unique<OutputFile>(options.audioPath);
        if (!writeAudio(audioFile->temporaryPath(), options.fromUs, toUs)) return 1;
    }
    std::string soundForVideo = audioFile ? audioFile->temporaryPath() : "";
    if (!options.videoPath.empty() && !audioFile) {
        videoSound = std::make_unique<OutputFile>(options.videoPath + ".wav");
        if (writeAudio(videoSound->temporaryPath(), options.fromUs, toUs))
            soundForVideo = videoSound->temporaryPath();
    }

    if (show == nullptr)
        return audioFile->commit() ? report(rangeOutputs(options, 0, 0), 0, started) : 1;
    show->start();

    if (!options.framesDir.empty()) std::filesystem::create_directories(options.framesDir);
    std::unique_ptr<OutputFile> videoFile;
    FfmpegPipe ffmpeg;
    if (!options.videoPath.empty()) {
        videoFile = std::make_unique<OutputFile>(options.videoPath);
        if (!ffmpeg.open(videoFile->temporaryPath(), show->width(), show->height(), options.fps,
                         soundForVideo))
            return 1;
    }

    const std::int64_t first = frameAtOrAfter(options.fromUs, options.fps);
    const std::int64_t end = frameAtOrAfter(toUs, options.fps);
    PngSequenceWriter pngs(kPngThreads);
    Progress progress(end - first);
    for (std::int64_t k = first; k < end; ++k) {
        Image image = show->frameAt(frameMilliseconds(k, options.fps));
        if (videoFile && !ffmpeg.write(image.rgba.data(), image.rgba.size()))
            return fail("ffmpeg stopped reading frames", 1);
        if (!options.framesDir.empty() &&
            !pngs.write(std::move(image), framePath(options.framesDir, k)))
            return 1;
        progress.update(k + 1 - first);
    }
    if (!pngs.finish()) return 1;
    progress.finish();
    if (videoFile) {
        if (!ffmpeg.close()) return fail("ffmpeg failed to write " + options.videoPath, 1);
        if (!videoFile->commit()) return 1;
    }
    if (audioFile && !audioFile->commit()) return 1;
    return report(rangeOutputs(options, first, end), end - first, started);
}

}  // namespace

int captureMain(const std::vector<std::string>& args) {
    const auto programStart = SteadyClock::now();  // for the start-up and the result line
    std::string error;
    const auto parsed = parseCaptureOptions(args, error);
    if (!parsed) return fail(error, 2);
    const CaptureOptions& options = *parsed;
    if (options.help) {
        std::fputs(captureUsage(), stdout);
        return 0;
    }
    const std::int64_t showUs = static_cast<std::int64_t>(showTicks()) * kTickUs;
    error = checkCaptureOptions(options, showUs);
    if (!error.empty()) return fail(error, 2);
    if (options.singleFrameUs &&
        (!options.framesDir.empty() || !options.audioPath.empty() || !options.videoPath.empty()))
        return fail("--frame writes one picture: give it without --frames, --audio or --video", 2);
    if (options.benchmark && (options.singleFrameUs || !options.framesDir.empty() ||
                              !options.audioPath.empty() || !options.videoPath.empty()))
        return fail(
            "--benchmark writes no files: give it without --frames, --frame, --audio or "
            "--video",
            2);
    if (!options.videoPath.empty() && !FfmpegPipe::available())
        return fail("ffmpeg is not installed; install it with: sudo apt-get install ffmpeg", 1);

    // Offscreen always: a capture needs no display and shows no window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (options.benchmark) {
        setenv("LP_NUM_THREADS", "2", 0);  // the targets' rasteriser threads, unless told
        return runFrameBenchmark(options, programStart);
    }
    if (options.singleFrameUs) return captureSingleFrame(options, programStart);
    return captureRange(options, options.toUs.value_or(showUs), programStart);
}

}  // namespace demo
