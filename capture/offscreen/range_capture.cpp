#include "capture/offscreen/range_capture.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capture/console/messages.h"
#include "capture/console/progress.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_run.h"
#include "capture/offscreen/sound_capture.h"
#include "capture/output/image.h"
#include "capture/output/png_sequence_writer.h"
#include "capture/output/temporary_files.h"
#include "capture/process/ffmpeg_pipe.h"
#include "capture/process/frame_split.h"
#include "capture/process/job_pool.h"
#include "capture/process/stop_request.h"
#include "platform/process_info.h"

namespace demo {

namespace {

constexpr int kPngThreads = 3;     // PNG encoding overlaps rendering, one process
constexpr int kJobPngThreads = 2;  // the same in each of several
constexpr int kThreadsPerJob = 2;  // rasteriser threads of a job, unless LP_NUM_THREADS says

}  // namespace

bool drawChunk(OffscreenShow& show, const FrameChunk& chunk, std::int64_t rangeFirst, int fps,
               const TakeFrame& take) {
    const std::int64_t from = chunk.first > rangeFirst ? chunk.first - 1 : chunk.first;
    if (!catchUp(show, frameMilliseconds(from, fps))) return false;
    show.redraw();  // the chunk's first picture, as at the start of a show
    std::shared_ptr<const Image> picture;
    for (std::int64_t k = from; k < chunk.end; ++k) {
        if (stopRequested()) return false;
        show.catchUp(frameMilliseconds(k, fps));
        show.refreshDue();  // smooth: every frame is a picture of its own time
        if (show.pictureDue()) {
            show.render(frameBlend(k, fps, show.tickedUpTo()));
            picture = std::make_shared<const Image>(show.readFrame());
        }
        show.prepareNextTick();  // as the show's loop does after its pictures
        if (k + 1 < chunk.end) show.prepareFrameAfter(k, fps);  // smooth: the next picture
        if (k >= chunk.first && !take(k, picture)) return false;
    }
    return true;
}

namespace {

/// Frames written as PNG files: each picture encoded once and its bytes
/// written under the name of every frame that shows it.
class PngFrames {
  public:
    PngFrames(const std::string& dir, int threads) : dir(dir), pngs(dir.empty() ? 0 : threads) {}

    /// Frame k shows picture. False once a write failed (error()).
    bool add(std::int64_t k, const std::shared_ptr<const Image>& shown) {
        if (dir.empty()) return true;
        if (shown != picture && !handOver()) return false;
        picture = shown;
        paths.push_back(framePath(dir, k));
        return true;
    }
    /// Every frame written; false if any write failed.
    bool finish() { return handOver() && pngs.finish(); }
    std::string error() { return pngs.error(); }

  private:
    bool handOver() {
        if (paths.empty()) return true;
        return pngs.write(picture, std::exchange(paths, {}));
    }

    std::string dir;  // empty: no pictures are written
    PngSequenceWriter pngs;
    std::shared_ptr<const Image> picture;  // shown by the frames in paths
    std::vector<std::string> paths;        // not yet handed to the writer
};

/// The end of a range capture once every frame is written: ffmpeg finished,
/// the files under their names, the closing line.
int finishRange(const CaptureOptions& options, RunFiles& files, FfmpegPipe& ffmpeg,
                const FrameSplit& split, SteadyClock::time_point started) {
    std::string error;
    if (files.video) {
        if (!ffmpeg.close())
            return fail(ffmpeg.error() + " (writing " + options.videoPath + ")", 1);
        if (!files.video->commit(error)) return fail(error, 1);
    }
    if (files.audio && !files.audio->commit(error)) return fail(error, 1);
    return report(rangeOutputs(options, split.first, split.end), split.end - split.first, started);
}

int captureInOneProcess(const CaptureOptions& options, RunFiles& files, const FrameSplit& split,
                        std::int64_t toUs, SteadyClock::time_point started) {
    // Made first: a size the driver cannot draw is refused before any work.
    OffscreenShow show(options.width, options.height, options.aa, options.renderer);
    std::string error;
    if (const int code = unusable(show, error)) return fail(error, code);
    // A video is muxed with its sound, so the sound comes first.
    if (files.sound() != nullptr && !writeSound(files, options, toUs, error)) return fail(error, 1);
    show.start(nullptr, nullptr, options.smooth);

    FfmpegPipe ffmpeg;
    if (files.video && !ffmpeg.open(files.video->temporaryPath(), show.width(), show.height(),
                                    options.fps, files.sound()->temporaryPath()))
        return fail(ffmpeg.error(), 1);
    PngFrames pngs(options.framesDir, kPngThreads);
    Progress progress(split.end - split.first);
    const bool drawn = drawChunk(show, {split.first, split.end}, split.first, options.fps,
                                 [&](std::int64_t k, const std::shared_ptr<const Image>& picture) {
                                     if (files.video && !ffmpeg.write(picture)) {
                                         error = ffmpeg.error();
                                         return false;
                                     }
                                     if (!pngs.add(k, picture)) {
                                         error = pngs.error();
                                         return false;
                                     }
                                     progress.update(k + 1 - split.first);
                                     return true;
                                 });
    if (!drawn) return fail(error, 1);
    if (!pngs.finish()) return fail(pngs.error(), 1);
    progress.finish();
    return finishRange(options, files, ffmpeg, split, started);
}

/// One worker of several: its own show, its chunks of the split. Pictures
/// are written here; a video's frames go to the parent.
int drawShare(const CaptureOptions& options, const FrameSplit& split, int job, WorkerLink& link) {
    OffscreenShow show(options.width, options.height, options.aa, options.renderer);
    std::string why;
    if (const int code = unusable(show, why)) {
        link.refuse(code, why);
        return code;
    }
    if (!link.readyAndWait()) return 1;
    show.start(nullptr, nullptr, options.smooth);
    const bool video = !options.videoPath.empty();
    PngFrames pngs(options.framesDir, kJobPngThreads);
    for (const FrameChunk& chunk : split.chunksOf(job)) {
        const auto take = [&](std::int64_t k, const std::shared_ptr<const Image>& picture) {
            if (video && !link.frameDone(k, picture)) return false;  // the parent gave up
            if (!pngs.add(k, picture)) {
                link.fail(pngs.error());
                return false;
            }
            return video || link.frameDone(k);
        };
        if (!drawChunk(show, chunk, split.first, options.fps, take)) return 1;
    }
    if (!pngs.finish()) {
        link.fail(pngs.error());
        return 1;
    }
    return 0;
}

int captureInJobs(const CaptureOptions& options, RunFiles& files, const FrameSplit& split,
                  std::int64_t toUs, SteadyClock::time_point started) {
    JobPool pool;
    pool.stopRequested = &stopRequested;
    // The workers write the frames: what one killed by a signal was writing goes.
    if (!options.framesDir.empty())
        pool.workersEnded = [&options](const std::vector<ProcessId>& workers) {
            removeTemporaries(options.framesDir, workers);
        };
    std::string error;
    const auto work = [&](int job, WorkerLink& link) {
        return drawShare(options, split, job, link);
    };
    if (!pool.start(split.jobs, work, error)) return fail(error, 1);
    int code = 1;
    // Every job has its show and its framebuffers before anything is written.
    if (!pool.waitReady(code, error)) return fail(error, code);
    if (files.sound() != nullptr && !writeSound(files, options, toUs, error)) return fail(error, 1);
    FfmpegPipe ffmpeg;
    if (files.video && !ffmpeg.open(files.video->temporaryPath(), options.width, options.height,
                                    options.fps, files.sound()->temporaryPath()))
        return fail(ffmpeg.error(), 1);

    Progress progress(split.end - split.first);
    pool.go();
    bool ffmpegFailed = false;
    const bool collected = pool.collect(
        split, files.video.has_value(),
        [&](std::int64_t, const std::shared_ptr<const Image>& picture) {
            ffmpegFailed = !ffmpeg.write(picture);
            return !ffmpegFailed;
        },
        [&](std::int64_t done) { progress.update(done); }, error);
    if (!collected) return fail(ffmpegFailed ? ffmpeg.error() : error, 1);
    progress.finish();
    return finishRange(options, files, ffmpeg, split, started);
}

}  // namespace

int jobsFor(const CaptureOptions& options, int threadsPerJob) {
    return options.jobs > 0 ? options.jobs : defaultJobs(usableCores(), threadsPerJob);
}

int captureRange(const CaptureOptions& options, RunFiles& files, std::int64_t toUs,
                 SteadyClock::time_point started) {
    const std::int64_t first = frameAtOrAfter(options.fromUs, options.fps);
    const std::int64_t end = frameAtOrAfter(toUs, options.fps);
    const char* threads = std::getenv("LP_NUM_THREADS");
    const int threadsPerJob =
        threads != nullptr && std::atoi(threads) > 0 ? std::atoi(threads) : kThreadsPerJob;
    const std::size_t frameBytes = static_cast<std::size_t>(options.width) * options.height * 4;
    const FrameSplit split = splitFrames(first, end, jobsFor(options, threadsPerJob),
                                         !options.videoPath.empty(), frameBytes);
    if (split.jobs == 1) return captureInOneProcess(options, files, split, toUs, started);
    // Each job's rasteriser threads: the cores shared out, unless told.
    if (threads == nullptr)
        setenv("LP_NUM_THREADS", std::to_string(std::max(1, usableCores() / split.jobs)).c_str(),
               1);
    return captureInJobs(options, files, split, toUs, started);
}

}  // namespace demo
