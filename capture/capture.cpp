/*
 * Carries one demo-capture run from its arguments to its exit code. captureMain notes the start
 * time, sets up the stop signals and calls run, which parses and checks the options, prepares the
 * environment and hands over to one of the benchmark, single-frame, sound or range captures.
 * Failures come back as exit codes, or as exceptions turned into one line here. A stop by signal
 * is dealt with last, after run has returned, and takes precedence over its code.
 */
#include "capture/capture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "capture/benchmark/frame_benchmark.h"
#include "capture/console/messages.h"
#include "capture/console/run_report.h"
#include "capture/offscreen/frame_capture.h"
#include "capture/offscreen/range_capture.h"
#include "capture/offscreen/sound_capture.h"
#include "capture/options/capture_options.h"
#include "capture/options/capture_usage.h"
#include "capture/output/run_files.h"
#include "capture/process/ffmpeg_pipe.h"
#include "capture/process/stop_request.h"
#include "shell/show.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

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
    // Widened before multiplying: a signed 32-bit count of microseconds would overflow after about
    // 36 minutes of show.
    const std::int64_t showUs = static_cast<std::int64_t>(showTicks()) * kTickUs;
    error = checkCaptureOptions(options, showUs);
    if (!error.empty()) return fail(error, 2);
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
    // Local to run, so it is destroyed before captureMain reports a stop. The benchmark returns
    // above and creates no output files.
    RunFiles files;
    if (!files.make(options, error)) return fail(error, 2);
    const std::int64_t toUs = options.toUs.value_or(showUs);
    if (options.singleFrameUs) return captureSingleFrame(options, files, programStart);
    // checkCaptureOptions refused a run with nothing to write, so with no frames, frame or video
    // the sound file is what was asked for.
    if (options.framesDir.empty() && options.videoPath.empty())
        return captureSound(options, files, toUs, programStart);
    return captureRange(options, files, toUs, programStart);
}

}  // namespace

int captureMain(const std::vector<std::string>& args) {
    const auto programStart = SteadyClock::now();  // for the start-up and the result line
    const StopSignals stopSignals;
    // Stays 1 when run throws, as the assignment below is then never reached.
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
        say(std::string("stopped by ") + stopSignalName(signal) +
            "; files not yet complete were removed");
        endBySignal(signal);
    }
    return code;
}

}  // namespace demo
