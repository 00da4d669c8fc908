/*
 * Turns the argument list into a CaptureOptions and then decides whether that request can be
 * carried out. Parsing runs once from left to right and stops at the first bad value. What depends
 * on several options, the length of the show or the disk waits for checkCaptureOptions. That
 * function returns the first reason it finds, so the order of its tests decides which message the
 * user sees: time ranges come first, the file system and the outputs against each other last.
 */
#include "capture/options/capture_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/music_render.h"
#include "capture/options/output_clashes.h"
#include "capture/output/output_path.h"
#include "shell/tick_length.h"

namespace demo {

namespace {

/// Microseconds of show time as "12.5 s".
std::string seconds(std::int64_t us) {
    // %g keeps six significant digits and drops trailing zeros, so 12500000 gives "12.5 s" and
    // 90000000 gives "90 s".
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(us) / 1e6);
    return text;
}

/// Why the outputs asked for cannot go together, or empty.
std::string conflictingOutputs(const CaptureOptions& options) {
    const bool rangeOutputs =
        !options.framesDir.empty() || !options.audioPath.empty() || !options.videoPath.empty();
    // Presence is tested, not the value: --frame 0 asks for the picture at time zero and counts as
    // given.
    if (options.singleFrameUs && rangeOutputs)
        return "--frame writes one picture: give it without --frames, --audio or --video";
    if (options.benchmark && (options.singleFrameUs || rangeOutputs))
        return "--benchmark writes no files: give it without --frames, --frame, --audio or "
               "--video";
    // jobs stays 0 unless --jobs was given, so even --jobs 1 is refused here.
    if (options.benchmark && options.jobs > 0)
        return "--benchmark times one process: give it without --jobs";
    return "";
}

}  // namespace

std::optional<CaptureOptions> parseCaptureOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    CaptureOptions options;
    ArgumentReader reader(args);
    while (reader.next()) {
        const std::string& arg = reader.option();
        bool ok = true;
        std::int64_t time = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--benchmark") {
            options.benchmark = true;
        } else if (arg == "--floor") {
            options.floor = true;
        } else if (arg == "--smooth") {
            options.smooth = true;
        } else if (arg == "--fps") {
            ok = reader.integer(options.fps, 1, 1000);
        } else if (arg == "--aa") {
            ok = reader.oneOf(options.aa, {1, 4, 16, 64});  // square numbers of samples
        } else if (arg == "--renderer") {
            ok = reader.renderer(options.renderer);
        } else if (arg == "--jobs") {
            ok = reader.integer(options.jobs, 1, CaptureOptions::kMaxJobs);
        } else if (arg == "--size") {
            ok = reader.size(options.width, options.height);
        } else if (arg == "--from") {
            ok = reader.showTime(options.fromUs);
        } else if (arg == "--to") {
            // toUs is optional, so the value passes through a plain integer and is stored only on
            // success; unset keeps meaning the end of the show.
            ok = reader.showTime(time);
            if (ok) options.toUs = time;
        } else if (arg == "--frames") {
            ok = reader.fileName(options.framesDir);
        } else if (arg == "--frame") {
            // Two values: the time, then the file.
            std::string text;
            // The time is taken before the file name because the reader advances through the
            // arguments; && leaves the second unread when the first fails.
            ok = reader.value(text) && reader.fileName(options.singleFramePath);
            if (ok) options.singleFrameUs = parseShowTime(text);
            // The reader took the text as a plain value and has no complaint about it, so a bad
            // time sets error here and returns early.
            if (ok && !options.singleFrameUs) {
                error = "--frame time must be seconds or tick:N, not '" + text + "'";
                return std::nullopt;
            }
            // Either of the two values may be the missing one, so one message names both; any
            // other reason from the reader is kept.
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

std::string checkCaptureOptions(const CaptureOptions& options, std::int64_t showLengthUs) {
    const std::int64_t to = options.toUs.value_or(showLengthUs);
    const std::string range = "the range from " + seconds(options.fromUs) + " to " + seconds(to);
    // The start must lie before the end of the show, while --to may equal it because the end is
    // exclusive: in a 90 s show --from 90 is refused and --to 90 accepted.
    if (options.fromUs < 0 || options.fromUs >= showLengthUs)
        return "--from lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= 0 || to > showLengthUs)
        return "--to lies outside the show (0 to " + seconds(showLengthUs) + ")";
    if (to <= options.fromUs)
        return "the time range is reversed or empty (--to must follow --from)";
    // --frame has its own time and ignores the range, so alone it does not need the range to hold
    // a frame.
    const bool pictures = !options.framesDir.empty() || !options.videoPath.empty() ||
                          (options.benchmark && !options.singleFrameUs);
    // Equal numbers at both ends mean that no frame falls between them: at 60 fps the range from 1
    // ms to 10 ms lies after frame 0 and before frame 1 at 16.7 ms.
    if (pictures && frameAtOrAfter(to, options.fps) <= frameAtOrAfter(options.fromUs, options.fps))
        return range + " holds no frame at " + std::to_string(options.fps) + " fps";
    if (!options.audioPath.empty() && soundFrameAt(to) <= soundFrameAt(options.fromUs))
        return range + " holds no sound";
    if (options.singleFrameUs &&
        (*options.singleFrameUs < 0 || *options.singleFrameUs >= showLengthUs))
        return "--frame time lies outside the show";
    if (options.floor && !options.benchmark) return "--floor measures with --benchmark only";
    if (options.floor && options.smooth)
        return "--floor measures the stepped pictures: give it without --smooth";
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
    // Runs after the path tests, so an unusable path is reported before a forbidden combination.
    if (std::string conflict = conflictingOutputs(options); !conflict.empty()) return conflict;
    return clashingOutputs(options);
}

}  // namespace demo
