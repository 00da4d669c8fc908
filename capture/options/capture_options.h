#pragma once
// The command line of demo-capture, parsed and checked before anything is
// built or written. Times are kept in microseconds of show time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace demo {

struct CaptureOptions {
    static constexpr int kMaxWidth = kMaxPictureWidth;    // pixels
    static constexpr int kMaxHeight = kMaxPictureHeight;  // pixels
    static constexpr int kMaxJobs = 64;

    int fps = 60;                      // frames per second of show time, ≥ 1
    int width = 800;                   // pixels, 1..kMaxWidth
    int height = 600;                  // pixels, 1..kMaxHeight
    int aa = 1;                        // --aa: samples per pixel, 1, 4, 16 or 64 (√aa × √aa)
    std::int64_t fromUs = 0;           // start of the range, µs of show time
    std::optional<std::int64_t> toUs;  // end of the range (exclusive); unset: end of the show
    std::string framesDir;             // --frames: numbered PNGs
    std::optional<std::int64_t> singleFrameUs;  // --frame T
    std::string singleFramePath;                // --frame ... FILE.png
    std::string audioPath;                      // --audio: WAV of the range
    std::string videoPath;                      // --video: H.264/AAC through ffmpeg
    int jobs = 0;                               // --jobs: processes, 1..kMaxJobs; 0: the default
    bool benchmark = false;                     // --benchmark: frame-time report
    bool floor = false;    // --floor, with --benchmark: each picture drawn again, timed
    bool smooth = false;   // --smooth: every frame drawn at its own show time, blending two ticks
    bool help = false;     // --help
    bool version = false;  // --version
    /// --renderer: gl1 or gles, the context and the device drawing the show.
    GlContextKind renderer = GlContextKind::Gl1;
};

/// Parses argv (without the program name). On bad input returns nullopt and
/// sets error to a one-line reason. Where a file name belongs, an option
/// ("--help") or an empty name is refused.
std::optional<CaptureOptions> parseCaptureOptions(const std::vector<std::string>& args,
                                                  std::string& error);

/// Checks the options against the show's length (µs) and the file system
/// (output_path.h): every time range holds something to write, a video has
/// an even size, every output can be written and replaced, and the outputs
/// asked for go together (--frame and --benchmark stand alone). Creates
/// nothing. Empty string when fine, else a one-line reason.
std::string checkCaptureOptions(const CaptureOptions& options, std::int64_t showLengthUs);

}  // namespace demo
