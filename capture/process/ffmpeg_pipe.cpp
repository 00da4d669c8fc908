/*
 * Feeds pictures to a running ffmpeg from two threads. The caller's write() fills a short queue,
 * and the thread that open() starts runs feed(), which empties it, converts the pictures and
 * pushes their bytes into ffmpeg's input. The calls go open, write for each frame, then close,
 * which joins the thread before it closes the input and waits for the process, so what follows the
 * join needs no lock. A failure on either side sets failed and why, after which write and close
 * return false. An ffmpeg still running when the object goes is killed and reaped by the
 * destructor.
 */
#include "capture/process/ffmpeg_pipe.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "capture/process/ffmpeg_command.h"
#include "capture/process/ffmpeg_log.h"
#include "capture/process/mp4_check.h"
#include "capture/process/stop_request.h"
#include "capture/process/yuv420.h"

namespace demo {

namespace {

using std::chrono::steady_clock;
constexpr auto kPollSlice = std::chrono::milliseconds(50);  // how often a wait looks for a stop

}  // namespace

int FfmpegPipe::limitSeconds() {
    // atoi gives 0 for text that does not start with a number, so unset, "abc", "0" and "-5" all
    // mean 30 s, while "5" means 5 s.
    const char* set = std::getenv("DEMO_CAPTURE_FFMPEG_SECONDS");
    const int seconds = set != nullptr ? std::atoi(set) : 0;
    return seconds > 0 ? seconds : kStallSeconds;
}

bool FfmpegPipe::available() {
    return onPath("ffmpeg");
}

bool FfmpegPipe::open(const std::string& outputPath, int width, int height, int fps,
                      const std::string& audioPath) {
    std::vector<std::string> args = ffmpegCommand(outputPath, width, height, fps, audioPath);

    SpawnedProgram ffmpeg;
    const bool started = spawnWithInput(std::move(args), ffmpeg, why);
    // Kept before the result is looked at, so that the destructor also closes a log left by a
    // failed start.
    log = ffmpeg.log;
    if (!started) {
        why = "cannot start ffmpeg: " + why;
        return false;
    }
    pid = ffmpeg.pid;
    output = outputPath;
    withSound = !audioPath.empty();
    this->width = width;
    this->height = height;
    input = ffmpeg.input;  // a write to it never waits, so that it can time out
    enlargePipe(input);
    // Comes last because feed reads width, height and input without the lock: they must be set
    // before the thread exists.
    writer = std::thread([this] { feed(); });
    return true;
}

bool FfmpegPipe::write(std::shared_ptr<const Image> picture) {
    std::unique_lock lock(mutex);
    // The converter gets a bare pointer and the video's size, so a smaller picture would be read
    // past its end. A 1920 x 1080 frame must hold 8,294,400 bytes.
    if (picture->width != width || picture->height != height ||
        picture->rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        why = "a " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
              " frame for a " + std::to_string(width) + " x " + std::to_string(height) + " video";
        failed = true;
        return false;
    }
    for (;;) {
        if (failed) return false;
        if (stopRequested()) {
            why = "stopped";
            failed = true;  // why stays as it is: the writer ends without a word
            return false;
        }
        if (queue.size() < kQueuedFrames) break;
        // Woken when the writer takes a frame or fails; a stop request notifies nobody, so the
        // wait is cut into slices.
        changed.wait_for(lock, kPollSlice);
    }
    queue.push_back(std::move(picture));
    changed.notify_all();
    return true;
}

void FfmpegPipe::feed() {
    std::shared_ptr<const Image> converted;  // the picture yuv holds
    std::vector<std::uint8_t> yuv;
    for (;;) {
        std::shared_ptr<const Image> picture;
        {
            std::unique_lock lock(mutex);
            // When the input has ended with frames still queued, the loop goes on until the queue
            // is empty; only abandoned leaves frames unwritten.
            changed.wait(lock, [this] { return !queue.empty() || inputEnded || abandoned; });
            if (abandoned || queue.empty()) return;
            picture = std::move(queue.front());
            queue.pop_front();
        }
        changed.notify_all();  // room in the queue
        // A still shown for three frames is converted once and written three times. Holding the
        // picture in converted keeps its address from being reused by a new one, which the pointer
        // comparison would take for the same.
        if (picture != converted) {
            rgbaToYuv420(picture->rgba.data(), width, height, yuv);
            converted = std::move(picture);
        }
        std::string failure;
        if (!writeBytes(yuv.data(), yuv.size(), failure)) {
            std::lock_guard lock(mutex);
            if (!failed) why = failure;  // the first reason is the one told
            failed = true;
            // These frames will not be written; the notify below wakes a write() waiting for room,
            // which then sees failed.
            queue.clear();
            changed.notify_all();
            return;
        }
    }
}

// The limit runs from the last byte accepted, not from the start of the frame, so a slow ffmpeg
// that keeps reading does not time out. Full waits last one slice at most, so that a stop,
// abandoned and the limit are looked at again.
bool FfmpegPipe::writeBytes(const std::uint8_t* data, std::size_t bytes, std::string& failure) {
    const auto limit = std::chrono::seconds(limitSeconds());
    auto lastProgress = steady_clock::now();
    while (bytes > 0) {
        if (stopRequested() || abandoned) {
            failure = "stopped";
            return false;
        }
        std::size_t written = 0;
        const WriteResult result = writeSome(input, data, bytes, written);
        if (result == WriteResult::Wrote) {
            data += written;
            bytes -= written;
            lastProgress = steady_clock::now();
            continue;
        }
        if (result == WriteResult::Interrupted) continue;
        if (result == WriteResult::Full) {
            if (steady_clock::now() - lastProgress >= limit) {
                failure = "ffmpeg has read nothing for " + std::to_string(limit.count()) +
                          " s; stopped it";
                return false;
            }
            waitWritable(input, static_cast<int>(kPollSlice.count()));
            continue;
        }
        // Closed: ffmpeg closed its input, which it does when it gives up.
        closeDescriptor(input);
        // The 2 s let ffmpeg exit by itself, so that its own message and exit code are told rather
        // than our kill.
        ended(reap(2000), "ffmpeg stopped reading frames", failure);
        return false;
    }
    return true;
}

void FfmpegPipe::endFeeding(bool finish) {
    if (!writer.joinable()) return;
    {
        // The flags change under the lock so that feed cannot check them, miss the notify and then
        // sleep for good.
        std::lock_guard lock(mutex);
        inputEnded = true;
        if (!finish) abandoned = true;
    }
    changed.notify_all();
    writer.join();
}

bool FfmpegPipe::close() {
    endFeeding(true);
    if (failed) return false;  // why says how
    // End of file tells ffmpeg that no frame follows and lets it finish the MP4. The writer uses
    // this descriptor, hence the join first.
    closeDescriptor(input);
    if (pid < 0) return false;
    const int limit = limitSeconds();
    const auto giveUp = steady_clock::now() + std::chrono::seconds(limit);
    ProcessEnd end;
    for (;;) {
        if (const auto done = endIfEnded(pid)) {
            end = *done;
            break;
        }
        if (stopRequested()) {
            why = "stopped";
            return false;  // the destructor ends it
        }
        if (steady_clock::now() >= giveUp) {
            reap(0);
            why = "ffmpeg has not ended " + std::to_string(limit) +
                  " s after its last frame; stopped it";
            return false;
        }
        std::this_thread::sleep_for(kPollSlice);
    }
    // endIfEnded has already reaped it; the system may give the id to another process, which the
    // destructor must not kill.
    pid = -1;
    if (end.bySignal || end.code != 0) {
        ended(end, "ffmpeg failed", why);
        return false;
    }
    if (const std::string fault = mp4Fault(output, withSound); !fault.empty()) {
        why = "ffmpeg exited with success but wrote no complete MP4 video: " + fault;
        return false;
    }
    return true;
}

FfmpegPipe::~FfmpegPipe() {
    // The writer uses input, pid and log, so it must be gone before they are closed or reaped.
    // After a good close() pid is -1 and nothing is killed.
    endFeeding(false);
    closeDescriptor(input);
    if (pid >= 0) reap(0);
    closeDescriptor(log);
}

ProcessEnd FfmpegPipe::reap(int graceMs) {
    const ProcessEnd end = waitOrKill(pid, graceMs);
    pid = -1;
    return end;
}

std::string FfmpegPipe::firstError() const {
    return firstLogLine(readLog(log, 4095));
}

// Gives "ffmpeg failed: libx264: width not divisible by 2" when the log has a line, and otherwise
// "ffmpeg failed: exit code 1" or the signal.
void FfmpegPipe::ended(const ProcessEnd& end, const char* doing, std::string& failure) {
    failure = doing;
    if (const std::string said = firstError(); !said.empty())
        failure += ": " + said;
    else if (end.bySignal)
        failure += ": killed by signal " + std::to_string(end.code) + " (" +
                   signalDescription(end.code) + ")";
    else
        failure += ": exit code " + std::to_string(end.code);
}

}  // namespace demo
