#pragma once
// ffmpeg started directly (never through a shell), fed raw RGBA frames on its
// standard input, muxing them with an optional WAV into an H.264/AAC video.
#include <sys/types.h>
#include <cstdint>
#include <string>

namespace demo {

class FfmpegPipe {
  public:
    /// True when an ffmpeg executable is on PATH.
    static bool available();

    /// Starts ffmpeg writing outputPath. audioPath may be empty.
    bool open(const std::string& outputPath, int width, int height, int fps,
              const std::string& audioPath);
    /// Writes one frame of width × height × 4 bytes, top row first.
    bool write(const std::uint8_t* rgba, std::size_t bytes);
    /// Closes the pipe and waits; true when ffmpeg succeeded.
    bool close();
    ~FfmpegPipe();

  private:
    pid_t pid = -1;
    int fd = -1;
};

}  // namespace demo
