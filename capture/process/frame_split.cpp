/*
 * Sizes the chunks of a frame range, cuts the jobs to what the chunks can occupy, and lists a
 * job's chunks by stepping over those of the others.
 */
#include "capture/process/frame_split.h"

#include <algorithm>

namespace demo {

namespace {
constexpr std::int64_t kMostChunkFrames = 60;  // a second at 60 fps
constexpr int kChunksPerJob = 4;               // the least each job should get
constexpr int kMostDefaultJobs = 8;
}  // namespace

std::vector<FrameChunk> FrameSplit::chunksOf(int job) const {
    std::vector<FrameChunk> chunks;
    // Frames 0 to 9 in chunks of 3 for two jobs give job 1 [3, 6) and the short [9, 10).
    for (std::int64_t at = first + job * chunk; at < end; at += chunk * jobs)
        chunks.push_back({at, std::min(end, at + chunk)});
    return chunks;
}

FrameSplit splitFrames(std::int64_t first, std::int64_t end, int jobs, bool video,
                       std::size_t frameBytes) {
    FrameSplit split;
    split.first = first;
    split.end = end;
    const std::int64_t frames = std::max<std::int64_t>(end - first, 1);
    jobs = std::max(jobs, 1);
    // Rounded up: 100 frames for 4 jobs give (100 + 15) / 16 = 7 frames a chunk.
    std::int64_t chunk =
        std::min(kMostChunkFrames, (frames + std::int64_t{jobs} * kChunksPerJob - 1) /
                                       (std::int64_t{jobs} * kChunksPerJob));
    if (video && frameBytes > 0)
        chunk = std::min<std::int64_t>(
            chunk, static_cast<std::int64_t>(kVideoQueueBytes / (frameBytes * jobs)));
    // The memory cap can divide down to 0, with which chunksOf would never advance and owner would
    // divide by zero.
    split.chunk = std::max<std::int64_t>(chunk, 1);
    const std::int64_t chunks = (frames + split.chunk - 1) / split.chunk;
    // Three frames for 8 jobs make three chunks, so 3 jobs.
    split.jobs = static_cast<int>(std::min<std::int64_t>(jobs, chunks));
    return split;
}

int defaultJobs(int cores, int threadsPerJob) {
    return std::clamp(cores / std::max(threadsPerJob, 1), 1, kMostDefaultJobs);
}

}  // namespace demo
