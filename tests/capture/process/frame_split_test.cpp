/*
 * Checks how a half-open range of frames is cut into chunks and dealt out to jobs, and how many
 * jobs a machine gets by default. splitFrames settles the job count and chunk length; chunksOf
 * then lists one job's chunks and owner names the job of one frame, and the two must agree for the
 * whole range.
 */
#include "capture/process/frame_split.h"

#include <gtest/gtest.h>

#include <vector>

namespace demo {
namespace {

TEST(FrameSplit, EveryFrameOfTheRangeIsDrawnByExactlyOneJobInOrder) {
    struct Case {
        std::int64_t first, end;
        int jobs;
        bool video;
        std::size_t frameBytes;
    };
    const Case cases[] = {
        {0, 14924, 7, false, 0},               // the whole show at 60 fps
        {0, 14924, 8, true, 1920 * 1080 * 4},  // the whole show as a 1080p video
        {0, 14924, 4, true, 7680 * 4320 * 4},  // 8K: one frame a chunk
        {1800, 1805, 4, false, 0},             // fewer frames than jobs would like
        {15, 20, 8, false, 0},                 // fewer frames than jobs
        {100, 101, 3, true, 800 * 600 * 4},    // one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << ".." << c.end << " jobs " << c.jobs);
        const FrameSplit split = splitFrames(c.first, c.end, c.jobs, c.video, c.frameBytes);
        ASSERT_GE(split.jobs, 1);
        ASSERT_LE(split.jobs, c.jobs);
        ASSERT_GE(split.chunk, 1);
        // Indexed by k - c.first; -1 marks a frame no job has drawn yet.
        std::vector<int> drawnBy(static_cast<std::size_t>(c.end - c.first), -1);
        for (int job = 0; job < split.jobs; ++job) {
            const auto chunks = split.chunksOf(job);
            EXPECT_FALSE(chunks.empty()) << "job " << job << " has nothing to draw";
            std::int64_t last = -1;
            for (const FrameChunk& chunk : chunks) {
                EXPECT_GT(chunk.first, last) << "chunks out of order";
                for (std::int64_t k = chunk.first; k < chunk.end; ++k) {
                    // These bounds must be ASSERTs: a frame outside the range would index past
                    // drawnBy just below.
                    ASSERT_GE(k, c.first);
                    ASSERT_LT(k, c.end);
                    EXPECT_EQ(drawnBy[k - c.first], -1) << "frame " << k << " twice";
                    drawnBy[k - c.first] = job;
                    EXPECT_EQ(split.owner(k), job) << "frame " << k;
                }
                last = chunk.end - 1;
            }
        }
        for (std::size_t i = 0; i < drawnBy.size(); ++i)
            EXPECT_NE(drawnBy[i], -1) << "frame " << c.first + static_cast<std::int64_t>(i);
        if (c.video) {
            const auto queued = split.chunk * split.jobs * static_cast<std::int64_t>(c.frameBytes);
            // A chunk cannot be shorter than one frame, so where one frame for each job already
            // exceeds the queue limit, that amount is the bound instead.
            EXPECT_LE(queued, std::max<std::int64_t>(kVideoQueueBytes, c.frameBytes * split.jobs));
        }
    }
}

// Four chunks a job would make 14924 / 28 = 533 frames, so the cap of 60 decides; 280 / 28 gives
// 10. For video, 8 jobs of 8294400-byte frames fit 16 times into 1 GiB.
TEST(FrameSplit, ChunksAreShortEnoughForEveryJobToGetSeveral) {
    EXPECT_EQ(splitFrames(0, 14924, 7, false, 0).chunk, 60);
    EXPECT_EQ(splitFrames(0, 280, 7, false, 0).chunk, 10);                 // four chunks a job
    EXPECT_EQ(splitFrames(0, 14924, 8, true, 1920 * 1080 * 4).chunk, 16);  // 1 GiB of frames
    EXPECT_EQ(splitFrames(15, 20, 8, false, 0).jobs, 5);
}

// Cores divided by threads, rounded down and kept within 1 to 8: 15 / 2 gives 7, 64 / 2 is cut to
// 8, 1 / 2 is raised to 1. Zero threads gives the same as one.
TEST(FrameSplit, DefaultJobsShareTheCoresOutAmongTheRasteriserThreads) {
    const struct {
        int cores, threads, jobs;
    } cases[] = {{15, 2, 7}, {16, 2, 8}, {64, 2, 8}, {2, 2, 1},
                 {1, 2, 1},  {8, 1, 8},  {8, 3, 2},  {4, 0, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultJobs(c.cores, c.threads), c.jobs) << c.cores << " cores, " << c.threads;
}

}  // namespace
}  // namespace demo
