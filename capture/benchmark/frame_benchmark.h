#pragma once
// demo-capture --benchmark: builds the show offscreen the way the demo does,
// timing each step of the start-up, then plays it on a simulated clock with
// the tick driver's own stepping, drawing and finishing the frames a capture
// would draw (--fps, --from, --to), and prints the frame-time report
// (capture/frame_report.h) on standard output. Every frame is timed on
// the wall clock, split by the drawing code's profiling hook
// (render/frame_sections.h); every tick on the main thread's processor clock.
// Clocks are read for the report only; the show itself sees simulated ticks.
#include <chrono>

#include "capture/options/capture_options.h"

namespace demo {

class Scene;

/// Runs the benchmark over the show times [options.fromUs, options.toUs) at
/// options.fps and options.width × options.height; programStart is when the
/// program began. A scene given plays instead of the show (a test's scripted
/// scene; not owned).
/// Returns the exit code: 0 done (targets met or not), 1 no GL context.
int runFrameBenchmark(const CaptureOptions& options,
                      std::chrono::steady_clock::time_point programStart, Scene* scene = nullptr);

}  // namespace demo
