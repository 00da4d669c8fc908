#pragma once
// A range of frames (--frames, --video, with or without --audio) drawn in one
// process or, with --jobs, in several (frame_split.h, job_pool.h): the files
// written are the same either way, byte for byte.
#include <cstdint>

#include "capture/console/run_report.h"
#include "capture/options/capture_options.h"
#include "capture/output/run_files.h"

namespace demo {

/// Captures frames [options.fromUs, toUs) into files; returns the exit code.
/// With more than one job it forks: call it before this process has made any
/// GL context or thread.
int captureRange(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started);

/// Processes that draw a range: --jobs, else the cores this process may run
/// on shared out at threadsPerJob rasteriser threads a job (defaultJobs).
int jobsFor(const CaptureOptions& options, int threadsPerJob);

}  // namespace demo
