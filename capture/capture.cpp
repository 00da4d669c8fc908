#include "capture/capture.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>

#include "capture/capture_options.h"
#include "capture/ffmpeg_pipe.h"
#include "capture/frame_benchmark.h"
#include "capture/frame_clock.h"
#include "capture/image.h"
#include "capture/messages.h"
#include "capture/music_render.h"
#include "capture/offscreen_show.h"
#include "capture/output_directory.h"
#include "capture/output_file.h"
#include "capture/png_sequence_writer.h"
#include "capture/progress.h"
#include "capture/run_summary.h"
#include "capture/stop_request.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

constexpr int kPngThreads = 3;  // PNG encoding overlaps rendering
using SteadyClock = std::chrono::steady_clock;

int fail(const std::string& message, int code) {
    // After a stop request the stop is the one thing to say.
    if (!stopRequested()) say(message);
    return code;
}

std::string framePath(const std::string& dir, std::int64_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
    return (std::filesystem::path(dir) / name).string();
}

/// Exit code when the offscreen show cannot draw what was asked, else 0.
int unusable(const OffscreenShow& show) {
    if (!show.hasContext()) return fail(show.contextFailure(), 1);
    if (const std::string problem = show.antialiasingProblem(); !problem.empty())
        return fail(problem, 2);
    return 0;
}

/// Says in one line what was written, and returns 0.
int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started) {
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    say(summaryLine(outputs, frames, seconds));
    return 0;
}

std::uintmax_t fileBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    return ec ? 0 : bytes;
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

/// Runs every tick due by show time ms, a second of show time at a time, so
/// that a stop request is seen soon even when the range starts late. False
/// when a stop was requested.
bool catchUp(OffscreenShow& show, std::uint32_t ms) {
    constexpr std::uint32_t kSlice = 1000;  // ms of show time, about 20 ticks
    for (std::uint32_t at = 0; at < ms; at += kSlice) {
        show.catchUp(at);
        if (stopRequested()) return false;
    }
    show.catchUp(ms);
    return !stopRequested();
}

/// The files of a run, made (empty, under their temporary names) before any
/// work, so that whatever cannot be written is found first.
struct RunFiles {
    std::optional<OutputFile> audio;       // --audio
    std::optional<OutputFile> videoSound;  // the video's sound when there is no --audio; never kept
    std::optional<OutputFile> video;       // --video
    std::optional<OutputFile> frame;       // --frame
    OutputDirectory framesDir;             // --frames

    /// False with error set when a file or the directory cannot be made.
    bool make(const CaptureOptions& options, std::string& error) {
        const auto prepare = [&](std::optional<OutputFile>& file, const std::string& path) {
            if (path.empty()) return true;
            file.emplace(path);
            return file->create(error);
        };
        const std::string videoSoundPath = !options.videoPath.empty() && options.audioPath.empty()
                                               ? options.videoPath + ".wav"
                                               : "";
        return prepare(audio, options.audioPath) && prepare(video, options.videoPath) &&
               prepare(videoSound, videoSoundPath) && prepare(frame, options.singleFramePath) &&
               (options.framesDir.empty() || framesDir.make(options.framesDir, error));
    }

    /// Where the run's sound goes: the --audio file, else the video's own.
    const OutputFile* sound() const {
        return audio ? &*audio : videoSound ? &*videoSound : nullptr;
    }
};

/// Renders the sound of [fromUs, toUs) into the run's sound file.
bool writeSound(const RunFiles& files, const CaptureOptions& options, std::int64_t toUs,
                std::string& error) {
    const std::int64_t first = soundFrameAt(options.fromUs);
    if (writeShowMusic(files.sound()->temporaryPath(), first, soundFrameAt(toUs) - first, error))
        return true;
    error = "cannot write " +
            (files.audio ? options.audioPath : "the sound of " + options.videoPath) + ": " + error;
    return false;
}

int captureSingleFrame(const CaptureOptions& options, RunFiles& files,
                       SteadyClock::time_point started) {
    OffscreenShow show(options.width, options.height, options.aa);
    if (const int code = unusable(show)) return code;
    show.start();
    if (!catchUp(show, static_cast<std::uint32_t>(*options.singleFrameUs / 1000))) return 1;
    show.render();
    const Image image = show.readFrame();
    std::string error;
    if (!writePng(image, files.frame->temporaryPath(), error))
        return fail("cannot write " + options.singleFramePath + ": " + error, 1);
    if (!files.frame->commit(error)) return fail(error, 1);
    return report({{options.singleFramePath, fileBytes(options.singleFramePath)}}, 1, started);
}

/// --audio alone: the music, with no picture and no OpenGL.
int captureSound(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started) {
    std::string error;
    if (!writeSound(files, options, toUs, error) || !files.audio->commit(error))
        return fail(error, 1);
    return report(rangeOutputs(options, 0, 0), 0, started);
}

int captureRange(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started) {
    // Made first: a size the driver cannot draw is refused before any work.
    OffscreenShow show(options.width, options.height, options.aa);
    if (const int code = unusable(show)) return code;
    std::string error;
    // A video is muxed with its sound, so the sound comes first.
    if (files.sound() != nullptr && !writeSound(files, options, toUs, error)) return fail(error, 1);
    show.start();
    const std::int64_t first = frameAtOrAfter(options.fromUs, options.fps);
    const std::int64_t end = frameAtOrAfter(toUs, options.fps);
    if (!catchUp(show, frameMilliseconds(first, options.fps))) return 1;

    FfmpegPipe ffmpeg;
    if (files.video && !ffmpeg.open(files.video->temporaryPath(), show.width(), show.height(),
                                    options.fps, files.sound()->temporaryPath()))
        return fail(ffmpeg.error(), 1);

    // A picture changes only at a tick: a frame after no new tick is the last
    // picture again, written again without drawing it.
    PngSequenceWriter pngs(kPngThreads);
    std::shared_ptr<const Image> picture;
    std::vector<std::string> picturePaths;  // its frames not yet handed to the writer
    const auto handOver = [&] {
        return picturePaths.empty() || pngs.write(picture, std::move(picturePaths));
    };
    Progress progress(end - first);
    for (std::int64_t k = first; k < end; ++k) {
        if (stopRequested()) return 1;
        if (show.catchUp(frameMilliseconds(k, options.fps)) > 0 || picture == nullptr) {
            if (!handOver()) return fail(pngs.error(), 1);
            picturePaths.clear();
            show.render();
            picture = std::make_shared<const Image>(show.readFrame());
        }
        if (files.video && !ffmpeg.write(picture->rgba.data(), picture->rgba.size()))
            return fail(ffmpeg.error(), 1);
        if (!options.framesDir.empty()) picturePaths.push_back(framePath(options.framesDir, k));
        progress.update(k + 1 - first);
    }
    if (!handOver() || !pngs.finish()) return fail(pngs.error(), 1);
    progress.finish();
    if (files.video) {
        if (!ffmpeg.close())
            return fail(ffmpeg.error() + " (writing " + options.videoPath + ")", 1);
        if (!files.video->commit(error)) return fail(error, 1);
    }
    if (files.audio && !files.audio->commit(error)) return fail(error, 1);
    return report(rangeOutputs(options, first, end), end - first, started);
}

/// The whole program but the stop: returns the exit code.
int run(const std::vector<std::string>& args, SteadyClock::time_point programStart) {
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
    setenv("EGL_LOG_LEVEL", "fatal", 0);  // a missing driver is said in our one line
    if (options.benchmark) {
        setenv("LP_NUM_THREADS", "2", 0);  // the targets' rasteriser threads, unless told
        return runFrameBenchmark(options, programStart);
    }
    RunFiles files;
    if (!files.make(options, error)) return fail(error, 2);
    const std::int64_t toUs = options.toUs.value_or(showUs);
    if (options.singleFrameUs) return captureSingleFrame(options, files, programStart);
    if (options.framesDir.empty() && options.videoPath.empty())
        return captureSound(options, files, toUs, programStart);
    return captureRange(options, files, toUs, programStart);
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace

int captureMain(const std::vector<std::string>& args) {
    const auto programStart = SteadyClock::now();  // for the start-up and the result line
    const StopSignals stopSignals;
    int code = 1;
    try {
        code = run(args, programStart);
    } catch (const std::bad_alloc&) {  // last guards: one line, and the files go
        fail("out of memory", 1);
    } catch (const std::exception& error) {
        fail(error.what(), 1);
    }
    endProgressLine();
    if (const int signal = stopSignal(); signal != 0) {
        say(std::string("stopped by ") + signalName(signal) +
            "; files not yet complete were removed");
        endBySignal(signal);
    }
    return code;
}

}  // namespace demo
