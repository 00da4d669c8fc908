#pragma once
// Writes 16-bit stereo PCM as a RIFF WAVE file, a piece at a time: the size
// is known up front, so the header goes first.
#include <cstdint>
#include <cstdio>
#include <string>

namespace demo {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();  // closes the file if still open
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Opens path and writes the header for frameCount stereo frames at
    /// sampleRate Hz. Every call returns false with error set to the
    /// system's reason on failure.
    bool open(const std::string& path, int sampleRate, std::int64_t frameCount, std::string& error);
    /// Appends frameCount frames (2 × frameCount interleaved samples).
    bool write(const std::int16_t* frames, std::int64_t frameCount, std::string& error);
    /// Closes the file; false with error set when anything failed to reach it.
    bool close(std::string& error);

  private:
    bool failed(std::string& error);

    std::FILE* file = nullptr;
};

}  // namespace demo
