#pragma once
// The one line a run ends with, from what its files hold on disk
// (run_summary.h words it).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/console/run_summary.h"
#include "capture/options/capture_options.h"

namespace demo {

using SteadyClock = std::chrono::steady_clock;

/// Size of a file in bytes; 0 when it cannot be read.
std::uintmax_t fileBytes(const std::string& path);

/// What a range capture of frames [first, end) wrote, in the order the
/// options name it.
std::vector<WrittenOutput> rangeOutputs(const CaptureOptions& options, std::int64_t first,
                                        std::int64_t end);

/// Says in one line what was written, frames drawn since started, and
/// returns 0.
int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started);

}  // namespace demo
