// The worker processes of --jobs with made-up work (no GL): frames come back
// in order, each with its picture (sent once however many frames show it),
// whatever order the workers finish them in, and a worker that
// refuses, fails or dies ends the run with one line saying so.
#include "capture/process/job_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

/// A 2 × 1 picture whose bytes tell the frame it stands for.
Image pictureOf(std::int64_t frame) {
    Image image;
    image.width = 2;
    image.height = 1;
    for (int i = 0; i < 8; ++i)
        image.rgba.push_back(static_cast<std::uint8_t>((frame >> (i % 4 * 8)) & 0xff));
    return image;
}

/// Draws the worker's chunks of split, three frames to a picture as at 60
/// fps, a chunk's first frame always drawn anew; the later jobs are the
/// quicker, so frames arrive out of order.
JobPool::Work drawing(const FrameSplit& split, bool pixels) {
    return [split, pixels](int job, WorkerLink& link) {
        if (!link.readyAndWait()) return 1;
        for (const FrameChunk& chunk : split.chunksOf(job)) {
            std::shared_ptr<const Image> picture;
            for (std::int64_t k = chunk.first; k < chunk.end; ++k) {
                usleep(static_cast<useconds_t>(200 * (split.jobs - job)));
                if (picture == nullptr || k % 3 == 0)
                    picture = std::make_shared<const Image>(pictureOf(k / 3));
                if (!link.frameDone(k, pixels ? picture : nullptr)) return 1;
            }
        }
        return 0;
    };
}

TEST(JobPool, FramesReachTheParentInFrameOrderWithTheirPixels) {
    for (const bool pixels : {true, false}) {
        SCOPED_TRACE(pixels ? "video" : "pictures written by the workers");
        const FrameSplit split = splitFrames(100, 400, 4, true, 8);
        ASSERT_EQ(split.jobs, 4);
        JobPool pool;
        std::string error;
        ASSERT_TRUE(pool.start(split.jobs, drawing(split, pixels), error)) << error;
        int code = 0;
        ASSERT_TRUE(pool.waitReady(code, error)) << error;
        pool.go();
        std::vector<std::int64_t> order;
        std::int64_t progress = 0;
        const bool ok = pool.collect(
            split, pixels,
            [&](std::int64_t frame, const Image& picture) {
                order.push_back(frame);
                EXPECT_EQ(picture.rgba, pictureOf(frame / 3).rgba) << frame;
                return true;
            },
            [&](std::int64_t done) {
                EXPECT_EQ(done, progress + 1);
                progress = done;
            },
            error);
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(progress, 300);
        if (pixels) {
            ASSERT_EQ(order.size(), 300u);
            for (std::size_t i = 0; i < order.size(); ++i)
                EXPECT_EQ(order[i], 100 + static_cast<std::int64_t>(i));
        } else {
            EXPECT_TRUE(order.empty());
        }
    }
}

TEST(JobPool, AWorkerThatCannotDrawStopsTheRunBeforeItBeginsWithItsReason) {
    JobPool pool;
    std::string error;
    ASSERT_TRUE(pool.start(
        3,
        [](int job, WorkerLink& link) {
            if (job == 1) {
                link.refuse(2, "--aa 64 at 3840x2160 draws too many pixels");
                return 2;
            }
            return link.readyAndWait() ? 0 : 1;
        },
        error));
    int code = 0;
    EXPECT_FALSE(pool.waitReady(code, error));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(error, "--aa 64 at 3840x2160 draws too many pixels");
}

TEST(JobPool, AWorkerThatFailsOrDiesEndsTheRunWithOneLine) {
    struct Case {
        const char* name;
        std::function<int(WorkerLink&)> end;  // what job 2 does after five frames
        const char* error;
    };
    const Case cases[] = {
        {"fails",
         [](WorkerLink& link) {
             link.fail("cannot write frame_000105.png: No space left on device");
             return 1;
         },
         "cannot write frame_000105.png: No space left on device"},
        {"exits", [](WorkerLink&) { return 3; }, "capture job 3 ended with exit code 3"},
        {"is killed",
         [](WorkerLink&) {
             std::abort();
             return 0;
         },
         "capture job 3 was ended by signal 6 (Aborted)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameSplit split = splitFrames(0, 1000, 3, false, 0);
        JobPool pool;
        std::string error;
        ASSERT_TRUE(pool.start(
            3,
            [&](int job, WorkerLink& link) {
                if (!link.readyAndWait()) return 1;
                const auto chunks = split.chunksOf(job);
                for (std::int64_t k = chunks[0].first; k < chunks[0].first + 5; ++k)
                    link.frameDone(k);
                if (job == 2) return c.end(link);
                pause();  // until stopped
                return 0;
            },
            error));
        int code = 0;
        ASSERT_TRUE(pool.waitReady(code, error)) << error;
        pool.go();
        EXPECT_FALSE(pool.collect(
            split, false, [](std::int64_t, const Image&) { return true; }, [](std::int64_t) {},
            error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace demo
