#include "capture/capture.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "capture/capture_options.h"
#include "capture/capture_run.h"
#include "capture/ffmpeg_pipe.h"
#include "capture/frame_benchmark.h"
#include "capture/image.h"
#include "capture/messages.h"
#include "capture/offscreen_show.h"
#include "capture/range_capture.h"
#include "capture/stop_request.h"
#include "shell/show.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

int captureSingleFrame(const CaptureOptions& options, RunFiles& files,
                       SteadyClock::time_point started) {
    OffscreenShow show(options.width, options.height, options.aa);
    std::string why;
    if (const int code = unusable(show, why)) return fail(why, code);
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
    if (options.version) {
        std::printf("%s\n", captureVersion());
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
    if (options.benchmark && options.jobs > 0)
        return fail("--benchmark times one process: give it without --jobs", 2);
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
