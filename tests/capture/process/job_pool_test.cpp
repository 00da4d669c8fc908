// The worker processes of --jobs with made-up work (no GL): frames come back
// in order, each with its picture (sent once however many frames show it),
// whatever order the workers finish them in, and a worker that
// refuses, fails or dies ends the run with one line saying so. However the
// run ends, every worker is reaped and what each left under a temporary name
// is removed.
#include "capture/process/job_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/output/temporary_files.h"
#include "platform/file_system.h"
#include "tests/support/scratch_dir.h"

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
            [&](std::int64_t frame, const std::shared_ptr<const Image>& picture) {
                order.push_back(frame);
                EXPECT_EQ(picture->rgba, pictureOf(frame / 3).rgba) << frame;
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
            split, false, [](std::int64_t, const std::shared_ptr<const Image>&) { return true; },
            [](std::int64_t) {}, error));
        EXPECT_EQ(error, c.error);
    }
}

// Each worker makes a file under its temporary name and leaves it; job 2
// then ends as the case says, the others wait to be stopped (or, when
// finishing, finish). No worker is left running and no file is left.
TEST(JobPool, EveryWorkerIsReapedAndItsTemporaryFilesGoHoweverTheRunEnds) {
    namespace fs = std::filesystem;
    const fs::path dir = testing::scratchDirectory(fs::temp_directory_path(),
                                                   "job-pool-" + std::to_string(getpid()));
    struct Case {
        const char* name;
        bool finishing;                       // all finish their frames: the run succeeds
        bool stopAfterFrames;                 // the parent is asked to stop once all are in
        std::function<int(WorkerLink&)> end;  // what job 2 does after its frames
    };
    const Case cases[] = {
        {"all finish", true, false, [](WorkerLink&) { return 0; }},
        {"one fails", false, false,
         [](WorkerLink& link) {
             link.fail("cannot write: No space left on device");
             return 1;
         }},
        {"one is killed", false, false,
         [](WorkerLink&) {
             raise(SIGKILL);
             return 0;
         }},
        {"one is stopped (SIGSTOP) and the run is stopped", false, true,
         [](WorkerLink&) {
             raise(SIGSTOP);
             return 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ProcessId> told;
        {
            JobPool pool;
            bool stopNow = false;
            pool.stopRequested = [&] { return stopNow; };
            pool.workersEnded = [&](const std::vector<ProcessId>& workers) {
                told = workers;
                removeTemporaries(dir.string(), workers);
            };
            std::string error;
            ASSERT_TRUE(pool.start(
                3,
                [&](int job, WorkerLink& link) {
                    const std::string mine =
                        temporaryPathFor((dir / "frame_000001.png").string(), getpid(), 0);
                    if (createNewFile(mine) || !link.readyAndWait()) return 1;
                    for (std::int64_t k = job * 10; k < job * 10 + 5; ++k) link.frameDone(k);
                    if (job == 2) return c.end(link);
                    if (!c.finishing) pause();  // until stopped
                    return 0;
                },
                error))
                << error;
            int code = 0;
            ASSERT_TRUE(pool.waitReady(code, error)) << error;
            pool.go();
            const FrameSplit split = splitFrames(0, 30, 3, false, 0);
            const bool ok = pool.collect(
                split, false,
                [](std::int64_t, const std::shared_ptr<const Image>&) { return true; },
                [&](std::int64_t done) { stopNow = c.stopAfterFrames && done == 15; }, error);
            EXPECT_EQ(ok, c.finishing) << error;
        }
        ASSERT_EQ(told.size(), 3u) << "the pool never said its workers had ended";
        for (const ProcessId pid : told)  // gone: neither running nor a zombie
            EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH) << "worker " << pid << " is left";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir))
            left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << left.front();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace demo
