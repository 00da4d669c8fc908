#pragma once
// The sound of a run: the music of the range rendered into the run's sound
// file (the --audio file, or the one a video is muxed with), and --audio
// alone, which renders no picture and needs no OpenGL.
#include <cstdint>
#include <string>

#include "capture/console/run_report.h"
#include "capture/options/capture_options.h"
#include "capture/output/run_files.h"

namespace demo {

/// Renders the sound of [options.fromUs, toUs) into the run's sound file.
/// False with error set (one line naming the file) on failure.
bool writeSound(const RunFiles& files, const CaptureOptions& options, std::int64_t toUs,
                std::string& error);

/// --audio alone: writes and commits the sound of [options.fromUs, toUs);
/// returns the exit code.
int captureSound(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started);

}  // namespace demo
