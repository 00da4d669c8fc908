#include "capture/capture_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "capture/frame_clock.h"
#include "capture/music_render.h"
#include "capture/output_path.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

/// Microseconds of show time as "12.5 s".
std::string seconds(std::int64_t us) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(us) / 1e6);
    return text;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = parseInteger(text.substr(0, x));
    const auto h = parseInteger(text.substr(x + 1));
    if (!w || !h || *w < 0 || *h < 0 || *w > 1000000 || *h > 1000000) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

std::optional<CaptureOptions> parseCaptureOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    CaptureOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the value of an option; false (with error) when it is missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Takes a file name; an option is never taken for one.
        auto name = [&](std::string& out) {
            if (i + 1 < args.size() && args[i + 1].starts_with('-')) {
                error = arg + " needs a file name, not the option '" + args[i + 1] +
                        "' (write a name that starts with - as ./" + args[i + 1] + ")";
                return false;
            }
            if (!value(out)) return false;
            if (out.empty()) error = arg + " needs a file name, not an empty one";
            return !out.empty();
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--benchmark") {
            options.benchmark = true;
        } else if (arg == "--floor") {
            options.floor = true;
        } else if (arg == "--fps") {
            if (!value(text)) return std::nullopt;
            const auto fps = parseInteger(text);
            if (!fps || *fps < 1 || *fps > 1000) {
                error = "--fps must be a whole number from 1 to 1000, not '" + text + "'";
                return std::nullopt;
            }
            options.fps = static_cast<int>(*fps);
        } else if (arg == "--aa") {
            if (!value(text)) return std::nullopt;
            const auto aa = parseInteger(text);
            if (!aa || (*aa != 1 && *aa != 2 && *aa != 4 && *aa != 8)) {
                error = "--aa must be 1, 2, 4 or 8, not '" + text + "'";
                return std::nullopt;
            }
            options.aa = static_cast<int>(*aa);
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!parseSize(text, options.width, options.height) || options.width < 1 ||
                options.height < 1 || options.width > CaptureOptions::kMaxWidth ||
                options.height > CaptureOptions::kMaxHeight) {
                error = "--size must be WxH from 1x1 to 7680x4320, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--from" || arg == "--to") {
            if (!value(text)) return std::nullopt;
            const auto time = parseShowTime(text);
            if (!time) {
                error = arg + " must be seconds or tick:N, not '" + text + "'";
                return std::nullopt;
            }
            if (arg == "--from")
                options.fromUs = *time;
            else
                options.toUs = *time;
        } else if (arg == "--frames") {
            if (!name(options.framesDir)) return std::nullopt;
        } else if (arg == "--frame") {
            if (i + 2 >= args.size()) {
                error = "--frame needs a time and a file name";
                return std::nullopt;
            }
            if (!value(text) || !name(options.singleFramePath)) return std::nullopt;
            options.singleFrameUs = parseShowTime(text);
            if (!options.singleFrameUs) {
                error = "--frame time must be seconds or tick:N, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--audio") {
            if (!name(options.audioPath)) return std::nullopt;
        } else if (arg == "--video") {
            if (!name(options.videoPath)) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string checkCaptureOptions(const CaptureOptions& options, std::int64_t showLengthUs) {
    const std::int64_t to = options.toUs.value_or(showLengthUs);
    const std::string range = "the range from " + seconds(options.fromUs) + " to " + seconds(to);
    if (options.fromUs < 0 || options.fromUs >= showLengthUs)
        return "--from lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= 0 || to > showLengthUs)
        return "--to lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= options.fromUs)
        return "the time range is reversed or empty (--to must follow --from)";
    const bool pictures = !options.framesDir.empty() || !options.videoPath.empty() ||
                          (options.benchmark && !options.singleFrameUs);
    if (pictures && frameAtOrAfter(to, options.fps) <= frameAtOrAfter(options.fromUs, options.fps))
        return range + " holds no frame at " + std::to_string(options.fps) + " fps";
    if (!options.audioPath.empty() && soundFrameAt(to) <= soundFrameAt(options.fromUs))
        return range + " holds no sound";
    if (options.singleFrameUs &&
        (*options.singleFrameUs < 0 || *options.singleFrameUs >= showLengthUs))
        return "--frame time lies outside the show";
    if (options.floor && !options.benchmark) return "--floor measures with --benchmark only";
    if (!options.benchmark && options.framesDir.empty() && !options.singleFrameUs &&
        options.audioPath.empty() && options.videoPath.empty())
        return "nothing to write: give --frames, --frame, --audio, --video or --benchmark";
    // H.264 in the 4:2:0 layout players expect halves both sides.
    if (!options.videoPath.empty() && (options.width % 2 != 0 || options.height % 2 != 0))
        return "--video needs an even width and height, not " + std::to_string(options.width) +
               "x" + std::to_string(options.height);
    if (!options.framesDir.empty()) {
        if (std::string problem = outputDirectoryProblem(options.framesDir); !problem.empty())
            return problem;
    }
    for (const std::string* path :
         {&options.singleFramePath, &options.audioPath, &options.videoPath}) {
        if (path->empty()) continue;
        if (std::string problem = outputFileProblem(*path); !problem.empty()) return problem;
    }
    if (!options.audioPath.empty() && !options.videoPath.empty() &&
        sameOutput(options.audioPath, options.videoPath))
        return "--audio and --video name the same file, " + options.audioPath;
    return "";
}

const char* captureUsage() {
    return R"(usage: demo-capture [options]
Plays the demo's show offscreen on a simulated clock and writes its frames,
sound or video. Two runs with the same options write identical files.

  --fps N            frames per second of show time (default 60)
  --size WxH         picture size in pixels, up to 7680x4320 (default 800x600);
                     the vertical field of view stays 45 degrees
  --aa N             anti-aliasing: every frame drawn N x N times larger and
                     averaged down (N = 1, 2, 4 or 8; default 1, none)
  --from T           start of the range (default 0)
  --to T             end of the range, exclusive (default the end of the show)
                     T is seconds of show time (12.5) or ticks of 49 ms (tick:300)
  --frames DIR       write every frame of the range as DIR/frame_NNNNNN.png
                     (NNNNNN is the frame number counted from the show's start)
  --frame T FILE.png write the single frame at show time T
  --audio FILE.wav   write the music of the range (44100 Hz, 16-bit stereo)
  --video FILE.mp4   write an H.264/AAC video of the range through ffmpeg
  --benchmark        draw and finish the frames of the range (at --fps, default
                     the whole show) without writing them, and print per
                     effect the frame times, their split between our code and
                     the GL driver, the costliest tick and the start-up time.
                     Only the pictures the show draws are drawn: the first
                     and each frame after a new tick. It also prints the
                     processor time per second of show. LP_NUM_THREADS
                     defaults to 2
  --floor            with --benchmark: draw each picture a second time from
                     the surfaces already extracted (the same draw calls with
                     every array in memory) and print per effect the picture
                     time against that driver floor
  --help             show this text

Files appear under their names only when complete; a symlink is followed to
the file it names. A file name that starts with - is written ./-name.

Exit codes: 0 done, 1 the machine could not do it (no GL, no ffmpeg, a write
failed), 2 bad input (nothing is written). SIGINT, SIGTERM and SIGHUP stop it
at once: what is not complete is removed, and it ends by that signal (128 + n).
)";
}

}  // namespace demo
