#pragma once
// Worker processes of demo-capture --jobs. Each is forked before the process
// has made any GL context or thread, so it starts as a fresh program would:
// it builds its own offscreen show (the show draws from the C library's
// rand(), which only a fresh process starts where the demo does) and draws
// its share of the frames. It tells the parent on a pipe that it is ready
// (or why it cannot draw), waits for the word to start, then reports every
// frame it finishes and, for a video, sends the frame's pixels (a frame that
// shows the picture before it again is sent as just that); the parent hands
// them to ffmpeg in frame order, holding the frames that come early.
// A worker's own failure is sent as one line for the parent to say. However
// a run ends, every worker is reaped and the pool then names them all to
// workersEnded, which clears away what a worker killed by a signal left.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/output/image.h"
#include "capture/process/frame_split.h"
#include "platform/process.h"

namespace demo {

/// The worker's end of its pipes.
class WorkerLink {
  public:
    WorkerLink(Descriptor toParent, Descriptor fromParent)
        : toParent(toParent), fromParent(fromParent) {}

    /// Ready to draw; then blocks until the parent says go. False when the
    /// parent has given up instead.
    bool readyAndWait();
    /// Cannot draw: exitCode (1: the machine, 2: the request) and one line.
    void refuse(int exitCode, const std::string& why);
    /// One frame finished; with its picture (a video), the pixels go along,
    /// unless it is the picture of the frame sent before.
    bool frameDone(std::int64_t frame, std::shared_ptr<const Image> picture = nullptr);
    /// Failed after it began: one line.
    void fail(const std::string& why);

  private:
    bool send(std::uint32_t type, std::int32_t code, std::int64_t value, const Image* pixels,
              const std::string& text);

    std::shared_ptr<const Image> lastPicture;  // sent with the last frame; kept so it is not
                                               // mistaken for a new one at the same address
    Descriptor toParent;
    Descriptor fromParent;
};

class JobPool {
  public:
    /// What a worker runs: returns its exit code.
    using Work = std::function<int(int job, WorkerLink& link)>;

    JobPool() = default;
    ~JobPool();  // stops and reaps workers still running
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    /// Forks jobs workers running work. False with error when a process or
    /// pipe cannot be had (workers already started are stopped).
    bool start(int jobs, const Work& work, std::string& error);

    /// Waits until every worker is ready. False when one refused or died:
    /// exitCode and error then say what (the others are stopped).
    bool waitReady(int& exitCode, std::string& error);
    /// Tells every worker to begin.
    void go();

    /// Runs until every worker has finished. Frames whose pixels are sent
    /// reach onFrame in frame order, split.first first; onProgress hears the
    /// frames finished so far by all workers. False, with error, when a
    /// worker failed or died or onFrame returned false (the others are then
    /// stopped).
    bool collect(const FrameSplit& split, bool pixelsSent,
                 const std::function<bool(std::int64_t frame,
                                          const std::shared_ptr<const Image>& pixels)>& onFrame,
                 const std::function<void(std::int64_t done)>& onProgress, std::string& error);

    /// Sends SIGTERM to every worker still running and reaps them; one that
    /// has not ended shortly after (stopped by SIGSTOP, or hung) is killed.
    void stop();

    /// Asked while waiting (at least every 50 ms): true gives up, as after a
    /// stop request. Unset: never.
    std::function<bool()> stopRequested;
    /// Told once, when every worker started has ended and been reaped (after
    /// collect, or when stopped or destroyed), their ids: for removing the
    /// files they were writing under temporary names. Unset: nothing.
    std::function<void(const std::vector<ProcessId>& workers)> workersEnded;

  private:
    struct Worker {
        ProcessId pid = -1;
        Descriptor messages = -1;  // read end: the worker's reports
        Descriptor go = -1;        // write end: one byte to begin; closed to give up
        bool finished = false;
        int exitCode = 0;
        std::deque<std::pair<std::int64_t, std::shared_ptr<const Image>>>
            early;                          // ahead of their turn
        std::shared_ptr<const Image> last;  // the picture of its last frame
    };
    struct Message;

    /// The next report of worker; for a frame with pixels, its picture.
    bool read(Worker& worker, Message& message, std::shared_ptr<const Image>* picture,
              const FrameSplit* split);
    /// The worker's end, after a message could not be read: why it ended.
    std::string ending(int job);
    /// Tells workersEnded, once, when every worker has ended.
    void allEnded();

    std::vector<Worker> workers;
    bool endedTold = false;
};

}  // namespace demo
