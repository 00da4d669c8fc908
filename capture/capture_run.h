#pragma once
// What every kind of capture shares: the files a run writes (made before any
// work), its sound, the frames' names, silent ticking that minds a stop
// request, and the one line a run ends with.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_options.h"
#include "capture/offscreen_show.h"
#include "capture/output_directory.h"
#include "capture/output_file.h"
#include "capture/run_summary.h"

namespace demo {

using SteadyClock = std::chrono::steady_clock;

/// Says message (unless a stop was requested: the stop is then the one thing
/// to say) and returns code.
int fail(const std::string& message, int code);

/// DIR/frame_NNNNNN.png for frame k.
std::string framePath(const std::string& dir, std::int64_t k);

/// Why the offscreen show cannot draw what was asked and the exit code (1
/// the machine, 2 the request); 0 when it can.
int unusable(const OffscreenShow& show, std::string& why);

/// Runs every tick due by show time ms, a second of show time at a time, so
/// that a stop request is seen soon even when the range starts late. False
/// when a stop was requested.
bool catchUp(OffscreenShow& show, std::uint32_t ms);

/// The files of a run, made (empty, under their temporary names) before any
/// work, so that whatever cannot be written is found first.
struct RunFiles {
    std::optional<OutputFile> audio;       // --audio
    std::optional<OutputFile> videoSound;  // the video's sound when there is no --audio; never kept
    std::optional<OutputFile> video;       // --video
    std::optional<OutputFile> frame;       // --frame
    OutputDirectory framesDir;             // --frames

    /// False with error set when a file or the directory cannot be made.
    bool make(const CaptureOptions& options, std::string& error);

    /// Where the run's sound goes: the --audio file, else the video's own.
    const OutputFile* sound() const {
        return audio ? &*audio : videoSound ? &*videoSound : nullptr;
    }
};

/// Renders the sound of [options.fromUs, toUs) into the run's sound file.
bool writeSound(const RunFiles& files, const CaptureOptions& options, std::int64_t toUs,
                std::string& error);

/// Size of a file in bytes; 0 when it cannot be read.
std::uintmax_t fileBytes(const std::string& path);

/// What a range capture of frames [first, end) wrote, in the order the
/// options name it.
std::vector<WrittenOutput> rangeOutputs(const CaptureOptions& options, std::int64_t first,
                                        std::int64_t end);

/// Says in one line what was written, and returns 0.
int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started);

}  // namespace demo
