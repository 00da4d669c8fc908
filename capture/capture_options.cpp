/*
 * Reads the command line into CaptureOptions and decides whether the result can be run. The work
 * is in two steps: parseCaptureOptions looks at the form of one argument at a time and does not
 * know the show, then checkCaptureOptions takes the show's length and tests how the options fit
 * together and whether the outputs are usable. Both report the first problem only, as text for the
 * user. The usage and version texts sit here too.
 */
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
    // %g keeps six significant digits and drops trailing zeros: 12500000 becomes "12.5 s", while
    // 1234567800 is shortened to "1234.57 s". It is for messages, not for calculating.
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(us) / 1e6);
    return text;
}

}  // namespace

// Returns nothing and fills error on the first bad argument. Options may come in any order, and a
// repeated one overwrites the earlier value. --help does not end the loop, so a mistake after it
// is still reported.
std::optional<CaptureOptions> parseCaptureOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    CaptureOptions options;
    ArgumentReader reader(args);
    while (reader.next()) {
        const std::string& arg = reader.option();
        bool ok = true;
        // A plain number for the reader to fill, because toUs is optional and must stay empty
        // unless --to was given; empty later means the end of the show.
        std::int64_t time = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--benchmark") {
            options.benchmark = true;
        } else if (arg == "--floor") {
            options.floor = true;
        } else if (arg == "--fps") {
            ok = reader.integer(options.fps, 1, 1000);
        } else if (arg == "--aa") {
            ok = reader.oneOf(options.aa, {1, 2, 4, 8});
        } else if (arg == "--jobs") {
            ok = reader.integer(options.jobs, 1, CaptureOptions::kMaxJobs);
        } else if (arg == "--size") {
            ok = reader.size(options.width, options.height);
        } else if (arg == "--from") {
            ok = reader.showTime(options.fromUs);
        } else if (arg == "--to") {
            ok = reader.showTime(time);
            if (ok) options.toUs = time;
        } else if (arg == "--frames") {
            ok = reader.fileName(options.framesDir);
        } else if (arg == "--frame") {
            // Two values: the time, then the file.
            std::string text;
            // The order of the two reads is the order on the command line. If the time is missing,
            // && skips the file name and the reader's error stands.
            ok = reader.value(text) && reader.fileName(options.singleFramePath);
            // parseShowTime gives an empty result for text it cannot read, which the next test
            // turns into an error quoting that text. The reader knows nothing of this failure, so
            // it returns here instead of going through ok.
            if (ok) options.singleFrameUs = parseShowTime(text);
            if (ok && !options.singleFrameUs) {
                error = "--frame time must be seconds or tick:N, not '" + text + "'";
                return std::nullopt;
            }
            // Matches the end of the reader's message, so rewording "needs a value" there would
            // silently lose this clearer text. Other errors, such as a bad file name, pass
            // unchanged.
            if (!ok && reader.error.ends_with("needs a value"))
                reader.error = "--frame needs a time and a file name";
        } else if (arg == "--audio") {
            ok = reader.fileName(options.audioPath);
        } else if (arg == "--video") {
            ok = reader.fileName(options.videoPath);
        } else {
            ok = reader.unknown();
        }
        if (!ok) {
            error = reader.error;
            return std::nullopt;
        }
    }
    return options;
}

// Returns the first problem found, or an empty string when the options can be run. Tests on the
// values alone come first and those on the output paths last, so a bad range is reported before a
// bad directory.
std::string checkCaptureOptions(const CaptureOptions& options, std::int64_t showLengthUs) {
    const std::int64_t to = options.toUs.value_or(showLengthUs);
    const std::string range = "the range from " + seconds(options.fromUs) + " to " + seconds(to);
    // The start must lie before the end of the show, but the end, being exclusive, may equal it:
    // for a show of 100 s, --to 100 is accepted and --from 100 is not.
    if (options.fromUs < 0 || options.fromUs >= showLengthUs)
        return "--from lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= 0 || to > showLengthUs)
        return "--to lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= options.fromUs)
        return "the time range is reversed or empty (--to must follow --from)";
    const bool pictures = !options.framesDir.empty() || !options.videoPath.empty() ||
                          (options.benchmark && !options.singleFrameUs);
    // The frames run from the first at or after the start up to, but without, the first at or
    // after the end. At 10 fps they lie 0.1 s apart, so a range from 0.11 to 0.19 s gives frame 2
    // for both ends and holds none, although it is not empty.
    if (pictures && frameAtOrAfter(to, options.fps) <= frameAtOrAfter(options.fromUs, options.fps))
        return range + " holds no frame at " + std::to_string(options.fps) + " fps";
    // The same test in sound frames: a range shorter than the gap between two of them would give a
    // WAV without sound.
    if (!options.audioPath.empty() && soundFrameAt(to) <= soundFrameAt(options.fromUs))
        return range + " holds no sound";
    if (options.singleFrameUs &&
        (*options.singleFrameUs < 0 || *options.singleFrameUs >= showLengthUs))
        return "--frame time lies outside the show";
    if (options.floor && !options.benchmark) return "--floor measures with --benchmark only";
    // Guarantees that a run which passes has something to do; captureMain's choice of what to run
    // relies on it.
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
        // An empty path means the option was not given.
        if (path->empty()) continue;
        if (std::string problem = outputFileProblem(*path); !problem.empty()) return problem;
    }
    // Both would end up under one name, and one result would replace the other.
    if (!options.audioPath.empty() && !options.videoPath.empty() &&
        sameOutput(options.audioPath, options.videoPath))
        return "--audio and --video name the same file, " + options.audioPath;
    return "";
}

// A raw string, printed with its spaces and line breaks as they stand. The defaults and limits in
// it are typed by hand and must be kept in step with the parser and CaptureOptions.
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
  --jobs N           draw the frames in N processes at once, each ticking the
                     show silently up to its share; the files are the same as
                     with one (default: the cores / LP_NUM_THREADS, 2 unless
                     set, at most 8)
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
  --version          show the version

Files appear under their names only when complete; a symlink is followed to
the file it names. A file name that starts with - is written ./-name.

Exit codes: 0 done, 1 the machine could not do it (no GL, no ffmpeg, a write
failed), 2 bad input (nothing is written). SIGINT, SIGTERM and SIGHUP stop it
at once: what is not complete is removed, and it ends by that signal (128 + n).
)";
}

const char* captureVersion() {
    // The two are joined by the compiler, so DEMO_VERSION must be defined as a quoted string.
    return "demo-capture " DEMO_VERSION;
}

}  // namespace demo
