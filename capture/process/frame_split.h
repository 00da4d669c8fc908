#pragma once
// How demo-capture --jobs shares the frames of a range out: the range is cut
// into chunks of consecutive frames dealt round robin, chunk i to job
// i mod jobs. Each job draws its chunks in order and ticks the show silently
// in between, so costly and cheap effects spread over all jobs, and the
// frames a video needs next are never far ahead of the rest.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo {

struct FrameChunk {
    std::int64_t first = 0;  // frame number, counted from the show's start
    std::int64_t end = 0;    // one past the last frame
};

struct FrameSplit {
    std::int64_t first = 0;  // first frame of the range
    std::int64_t end = 0;    // one past the last
    int jobs = 1;            // 1 .. the number of chunks
    std::int64_t chunk = 1;  // frames per chunk, ≥ 1 (the last may be shorter)

    /// The job that draws frame (first ≤ frame < end).
    int owner(std::int64_t frame) const {
        return static_cast<int>(((frame - first) / chunk) % jobs);
    }
    /// The chunks job draws, in order.
    std::vector<FrameChunk> chunksOf(int job) const;
};

/// Most frames of a video waiting in memory for their turn at ffmpeg, over
/// all jobs: their pixels are held until the frames before them are written.
inline constexpr std::size_t kVideoQueueBytes = std::size_t{1} << 30;

/// Splits [first, end) for jobs: chunks of at most 60 frames, small enough
/// that every job gets about four, and for a video (frameBytes per frame)
/// small enough that a chunk of every job fits in kVideoQueueBytes. jobs is
/// cut to the number of chunks.
FrameSplit splitFrames(std::int64_t first, std::int64_t end, int jobs, bool video,
                       std::size_t frameBytes);

/// Jobs when --jobs is not given: cores / rasteriser threads per job, 1 to 8.
int defaultJobs(int cores, int threadsPerJob);

}  // namespace demo
