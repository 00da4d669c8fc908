/*
 * Plays sound by keeping a fixed ring of buffers queued at the device. start opens the device with
 * an event, stores both and launches mix on its own thread. mix fills and queues each buffer, then
 * sleeps on the event until one needs refilling. The stopping flag and the same event end that
 * loop, and stop closes the device and the event only after the thread has been joined.
 */
#include "platform/win32/wave_out.h"

#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/win32/win32_error.h"

namespace demo {

bool WaveOut::start(int sampleRate, Fill fill_, void* user_) {
    // Ends an earlier run first: assigning to a std::thread that is still joinable would terminate
    // the program.
    stop();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2 * sizeof(std::int16_t);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // Auto-reset: a signal set while the mixer is busy is kept for its next wait, and several may
    // merge into one.
    const HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (done == nullptr) {
        reportWin32Failure("no audio, the show plays silently");
        return false;
    }
    HWAVEOUT out = nullptr;
    const MMRESULT result = waveOutOpen(&out, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        std::fprintf(stderr, "demo: cannot open the wave-out device, the show plays silently: %s\n",
                     win32Reason(result, true).c_str());
        CloseHandle(done);
        return false;
    }
    device = out;
    bufferDone = done;
    fill = fill_;
    user = user_;
    stopping = false;
    // Started last, because mix reads the members set above.
    mixer = std::thread(&WaveOut::mix, this);
    return true;
}

// Runs on the mixing thread, from start to stop: with the fill it calls, the
// only code of the program that does.
void WaveOut::mix() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    const auto out = static_cast<HWAVEOUT>(device);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kBufferCount) * kBufferFrames * 2);
    WAVEHDR headers[kBufferCount] = {};
    bool writing = true;
    auto refill = [&](WAVEHDR& header) {
        fill(user, reinterpret_cast<std::int16_t*>(header.lpData), kBufferFrames);
        header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        const MMRESULT result = waveOutWrite(out, &header, sizeof header);
        if (result != MMSYSERR_NOERROR && writing) {
            std::fprintf(stderr, "demo: the wave-out device stopped, the show plays silently: %s\n",
                         win32Reason(result, true).c_str());
            writing = false;
        }
    };
    for (int i = 0; i < kBufferCount; ++i) {
        // Two samples per frame: buffer 1 starts at sample 4096, and each buffer is 8192 bytes
        // long.
        headers[i].lpData = reinterpret_cast<LPSTR>(samples.data() + i * kBufferFrames * 2);
        headers[i].dwBufferLength = kBufferFrames * 2 * sizeof(std::int16_t);
        waveOutPrepareHeader(out, &headers[i], sizeof headers[i]);
        refill(headers[i]);
    }
    while (writing && !stopping) {
        WaitForSingleObject(bufferDone, INFINITE);
        // One wake-up may stand for several played buffers or for none, so each header's own flag
        // decides.
        for (WAVEHDR& header : headers)
            if (writing && !stopping && (header.dwFlags & WHDR_DONE) != 0) refill(header);
    }
    waveOutReset(out);  // hands every queued buffer back
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(out, &header, sizeof header);
}

void WaveOut::stop() {
    if (!mixer.joinable()) return;
    // Set before the event, so that the woken mixer sees it and leaves its loop.
    stopping = true;
    SetEvent(bufferDone);
    mixer.join();
    waveOutClose(static_cast<HWAVEOUT>(device));
    CloseHandle(bufferDone);
    device = nullptr;
    bufferDone = nullptr;
}

}  // namespace demo
