#pragma once
// --frame T FILE.png: the one picture the show draws at show time T, after
// every tick due by then (with --smooth, blended by the time since the last).
#include "capture/console/run_report.h"
#include "capture/options/capture_options.h"
#include "capture/output/run_files.h"

namespace demo {

/// Draws and writes the frame at options.singleFrameUs into files.frame;
/// returns the exit code.
int captureSingleFrame(const CaptureOptions& options, RunFiles& files,
                       SteadyClock::time_point started);

}  // namespace demo
