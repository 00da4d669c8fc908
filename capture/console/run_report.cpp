/*
 * Measures on disk what a run wrote and says it in the closing line. Sizes are looked up under the
 * paths the options name, so the outputs must already be in place there; one that cannot be read
 * counts as 0 bytes and does not fail the run.
 */
#include "capture/console/run_report.h"

#include <filesystem>
#include <system_error>

#include "capture/console/messages.h"
#include "capture/output/run_files.h"

namespace demo {

std::uintmax_t fileBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest uintmax_t, which would wreck the sum over the
    // frames.
    return ec ? 0 : bytes;
}

std::vector<WrittenOutput> rangeOutputs(const CaptureOptions& options, std::int64_t first,
                                        std::int64_t end) {
    std::vector<WrittenOutput> outputs;
    if (!options.framesDir.empty()) {
        WrittenOutput frames{options.framesDir, 0, end - first};
        // end is exclusive: first 10 and end 13 add up frames 10, 11 and 12.
        for (std::int64_t k = first; k < end; ++k)
            frames.bytes += fileBytes(framePath(options.framesDir, k));
        outputs.push_back(frames);
    }
    for (const std::string* path : {&options.videoPath, &options.audioPath})
        if (!path->empty()) outputs.push_back({*path, fileBytes(*path)});
    return outputs;
}

int report(const std::vector<WrittenOutput>& outputs, std::int64_t frames,
           SteadyClock::time_point started) {
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    say(summaryLine(outputs, frames, seconds));
    return 0;
}

}  // namespace demo
