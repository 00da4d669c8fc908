#pragma once
// ffmpeg started directly (never through a shell), in a process group of its
// own, muxing the frames with an optional WAV into an H.264/AAC video (its
// command line: ffmpeg_command.h). The frames are queued and a thread of
// this pipe converts them to YUV 4:2:0 (yuv420.h) and writes them to
// ffmpeg's standard input, so that drawing or collecting the next frames
// goes on meanwhile. Its standard error is kept, so that a failure is told
// in one line of ours that quotes its first error. A running ffmpeg that is
// given up on is killed and waited for.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/output/image.h"
#include "platform/process.h"

namespace demo {

class FfmpegPipe {
  public:
    static constexpr int kStallSeconds = 30;  // a write that makes no progress this long fails
    static constexpr std::size_t kQueuedFrames = 4;  // frames waiting for the writer, at most

    /// How long ffmpeg may go without reading a frame, and without ending
    /// after the last: kStallSeconds, unless DEMO_CAPTURE_FFMPEG_SECONDS
    /// (set only by the tests, so that they need not wait 30 s) says.
    static int limitSeconds();

    /// True when an ffmpeg executable is on PATH.
    static bool available();

    FfmpegPipe() = default;
    ~FfmpegPipe();
    FfmpegPipe(const FfmpegPipe&) = delete;
    FfmpegPipe& operator=(const FfmpegPipe&) = delete;

    /// Starts ffmpeg writing outputPath from width × height frames (even
    /// sizes). audioPath may be empty.
    bool open(const std::string& outputPath, int width, int height, int fps,
              const std::string& audioPath);
    /// Queues one RGBA frame of the video's size, waiting while
    /// kQueuedFrames wait already. False when it is not that size, or once
    /// writing has failed (ffmpeg ended, or read nothing for
    /// limitSeconds()) or a stop was requested. The same picture again
    /// (the same pointer as the frame before) is converted once.
    bool write(std::shared_ptr<const Image> picture);
    /// Writes every queued frame, ends the input and waits for ffmpeg, up
    /// to limitSeconds() (then it is killed); true when it succeeded and left
    /// a complete MP4 with the tracks asked for (mp4_check.h). A stop request
    /// ends the wait.
    bool close();
    /// Why open, write or close failed, in one line.
    const std::string& error() const { return why; }

  private:
    /// The writer thread: converts and writes the queued frames in order
    /// until the input ends, writing fails or the pipe is given up.
    void feed();
    /// Writes bytes to ffmpeg's input; false with why set on failure.
    bool writeBytes(const std::uint8_t* data, std::size_t bytes, std::string& failure);
    /// Ends the writer thread: after the queue is written (finish) or at once.
    void endFeeding(bool finish);
    /// Waits up to graceMs for ffmpeg to end by itself, then kills it; how
    /// it ended.
    ProcessEnd reap(int graceMs);
    /// What ffmpeg said first on its standard error, or empty.
    std::string firstError() const;
    /// Sets failure from how ffmpeg ended.
    void ended(const ProcessEnd& end, const char* doing, std::string& failure);

    ProcessId pid = -1;
    Descriptor input = -1;   // our end of ffmpeg's standard input
    Descriptor log = -1;     // ffmpeg's standard error, kept in memory
    std::string output;      // the file ffmpeg writes
    bool withSound = false;  // it was given sound to mux
    int width = 0;           // of the frames, pixels
    int height = 0;
    std::string why;

    std::thread writer;
    std::mutex mutex;  // guards the queue, inputEnded, failed and why while the writer runs
    std::condition_variable changed;
    std::deque<std::shared_ptr<const Image>> queue;  // frames not yet taken by the writer
    bool inputEnded = false;                         // no frame comes after the queued ones
    bool failed = false;                             // writing failed; why says how
    std::atomic<bool> abandoned{false};              // the writer stops at once
};

}  // namespace demo
