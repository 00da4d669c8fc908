#pragma once
// ffmpeg started directly (never through a shell), in a process group of its
// own, fed raw RGBA frames on its standard input, muxing them with an
// optional WAV into an H.264/AAC video (its command line: ffmpeg_command.h).
// Its standard error is kept, so that a failure is told in one line of ours
// that quotes its first error. A running ffmpeg that is given up on is
// killed and waited for.
#include <cstdint>
#include <string>

#include "platform/process.h"

namespace demo {

class FfmpegPipe {
  public:
    static constexpr int kStallSeconds = 30;  // a write that makes no progress this long fails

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

    /// Starts ffmpeg writing outputPath. audioPath may be empty.
    bool open(const std::string& outputPath, int width, int height, int fps,
              const std::string& audioPath);
    /// Writes one frame of width × height × 4 bytes, top row first. False
    /// when ffmpeg has ended, has read nothing for limitSeconds(), or a stop
    /// was requested.
    bool write(const std::uint8_t* rgba, std::size_t bytes);
    /// Ends the input and waits for ffmpeg, up to limitSeconds() (then it is
    /// killed); true when it succeeded and left a complete MP4 with the
    /// tracks asked for (mp4_check.h). A stop request ends the wait.
    bool close();
    /// Why open, write or close failed, in one line.
    const std::string& error() const { return why; }

  private:
    /// Waits up to graceMs for ffmpeg to end by itself, then kills it; how
    /// it ended.
    ProcessEnd reap(int graceMs);
    /// What ffmpeg said first on its standard error, or empty.
    std::string firstError() const;
    /// Sets why from how ffmpeg ended.
    void ended(const ProcessEnd& end, const char* doing);

    ProcessId pid = -1;
    Descriptor input = -1;   // our end of ffmpeg's standard input
    Descriptor log = -1;     // ffmpeg's standard error, kept in memory
    std::string output;      // the file ffmpeg writes
    bool withSound = false;  // it was given sound to mux
    std::string why;
};

}  // namespace demo
