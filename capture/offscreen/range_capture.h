#pragma once
// A range of frames (--frames, --video, with or without --audio) drawn in one
// process or, with --jobs, in several (frame_split.h, job_pool.h): the files
// written are the same either way, byte for byte.
#include <cstdint>
#include <functional>
#include <memory>

#include "capture/console/run_report.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/options/capture_options.h"
#include "capture/output/image.h"
#include "capture/output/run_files.h"
#include "capture/process/frame_split.h"

namespace demo {

/// A frame of the range: the picture it shows, shared with the frames before
/// it that show the same picture.
using TakeFrame =
    std::function<bool(std::int64_t frame, const std::shared_ptr<const Image>& picture)>;

/// Ticks the started show silently up to the chunk, then takes its frames in
/// order, drawing the pictures the frame policy asks for (shell/
/// frame_policy.h); a frame without one shows the picture before it again.
/// A smooth show draws every frame, at its exact show time k / fps.
/// A picture also depends on what the frame before it left in the GL context
/// (a line strip is lit with the current normal, which the last text drawn
/// set): a chunk that does not start the range begins, unseen, at the frame
/// before it, as one process drawing the whole range would have drawn it.
/// False when a stop was requested or take refused.
bool drawChunk(OffscreenShow& show, const FrameChunk& chunk, std::int64_t rangeFirst, int fps,
               const TakeFrame& take);

/// Captures frames [options.fromUs, toUs) into files; returns the exit code.
/// With more than one job it forks: call it before this process has made any
/// GL context or thread.
int captureRange(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started);

/// Processes that draw a range: --jobs, else the cores this process may run
/// on shared out at threadsPerJob rasteriser threads a job (defaultJobs).
int jobsFor(const CaptureOptions& options, int threadsPerJob);

}  // namespace demo
