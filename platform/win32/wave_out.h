#pragma once
// Sound through the Windows wave-out device: 16-bit stereo PCM in a ring of
// buffers, each refilled by the fill callback on a mixing thread of the
// output's own (time-critical priority) as soon as the device has played it.
#include <atomic>
#include <thread>

#include "platform/platform.h"

namespace demo {

class WaveOut : public AudioOutput {
  public:
    static constexpr int kBufferCount = 4;      // buffers queued at the device
    static constexpr int kBufferFrames = 2048;  // stereo frames per buffer: 46 ms at 44100 Hz

    WaveOut() = default;
    ~WaveOut() override { stop(); }
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    /// Opens the default device and starts the mixing thread; returns at
    /// once. False, after one line on standard error, when there is no device.
    bool start(int sampleRate, Fill fill, void* user) override;
    /// Ends the mixing thread, waits for it, resets and closes the device.
    void stop() override;

  private:
    void mix();

    void* device = nullptr;      // HWAVEOUT
    void* bufferDone = nullptr;  // event the device sets as it finishes a buffer
    Fill fill = nullptr;
    void* user = nullptr;
    std::atomic<bool> stopping{false};
    std::thread mixer;
};

}  // namespace demo
