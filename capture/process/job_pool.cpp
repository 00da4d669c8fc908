/*
 * Forks worker processes and gathers their reports over pipes, putting the frames back in order.
 * The parent calls start, waitReady, go and collect in that order; a worker runs the given work
 * with a WorkerLink, whose reports are a fixed header followed by text or pixels. collect polls
 * the pipes, parks early pictures with their worker and hands each on when its turn comes. When a
 * pipe yields no report, ending() reaps the worker and puts its exit into words. The finished flag
 * keeps a process from being signalled or reaped again, and allEnded tells the ids once.
 */
#include "capture/process/job_pool.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

#include "platform/pipe.h"

namespace demo {

namespace {

enum MessageType : std::uint32_t { kReady = 1, kRefused = 2, kFrame = 3, kFailed = 4 };

constexpr int kPollMs = 50;       // how often a wait asks stopRequested: a stop is seen at once
constexpr int kWaitSliceMs = 10;  // how often a stop looks whether the workers have ended
constexpr int kSamePicture = 1;   // kFrame's code: the picture of the frame before again

}  // namespace

/// One report of a worker: this header, then `bytes` of text or pixels.
struct JobPool::Message {
    std::uint32_t type = 0;
    std::int32_t code = 0;    // kRefused: the exit code asked for
    std::int64_t value = 0;   // kFrame: the frame number
    std::uint32_t width = 0;  // kFrame with pixels: picture size
    std::uint32_t height = 0;
    std::uint64_t bytes = 0;  // payload after the header
    std::string text;         // kRefused, kFailed: the one line
};

// The fields are copied one by one to fixed offsets, 32 bytes in all, so no struct padding is
// sent; read() takes them from the same offsets. The machine's own byte order will do, since both
// ends are forks of one program. The payload is the pixels when there are any, otherwise the text,
// which may be empty.
bool WorkerLink::send(std::uint32_t type, std::int32_t code, std::int64_t value,
                      const Image* pixels, const std::string& text) {
    const std::uint32_t width = pixels != nullptr ? static_cast<std::uint32_t>(pixels->width) : 0;
    const std::uint32_t height = pixels != nullptr ? static_cast<std::uint32_t>(pixels->height) : 0;
    const std::uint64_t bytes = pixels != nullptr ? pixels->rgba.size() : text.size();
    std::uint8_t header[32] = {};
    std::memcpy(header, &type, 4);
    std::memcpy(header + 4, &code, 4);
    std::memcpy(header + 8, &value, 8);
    std::memcpy(header + 16, &width, 4);
    std::memcpy(header + 20, &height, 4);
    std::memcpy(header + 24, &bytes, 8);
    const void* payload = pixels != nullptr ? static_cast<const void*>(pixels->rgba.data())
                                            : static_cast<const void*>(text.data());
    return writeAll(toParent, header, sizeof header) && writeAll(toParent, payload, bytes);
}

bool WorkerLink::readyAndWait() {
    if (!send(kReady, 0, 0, nullptr, "")) return false;
    char word = 0;
    // Only the arrival of the byte counts, not its value. A parent that closes its end instead
    // gives end of file, and so false.
    return readAll(fromParent, &word, 1) == 1;
}

void WorkerLink::refuse(int exitCode, const std::string& why) {
    send(kRefused, exitCode, 0, nullptr, why);
}

bool WorkerLink::frameDone(std::int64_t frame, std::shared_ptr<const Image> picture) {
    if (picture == nullptr) return send(kFrame, 0, frame, nullptr, "");
    // Just a header goes out, and the parent repeats its own copy in Worker::last. The two stay in
    // step because a frame sent without a picture changes neither.
    if (picture == lastPicture) return send(kFrame, kSamePicture, frame, nullptr, "");
    lastPicture = std::move(picture);
    return send(kFrame, 0, frame, lastPicture.get(), "");
}

void WorkerLink::fail(const std::string& why) {
    send(kFailed, 0, 0, nullptr, why);
}

JobPool::~JobPool() {
    stop();
}

// Makes two pipes per worker, one for its reports and one for the word to begin, then forks. Any
// failure closes the ends made in this round and stops the workers started before it, so the
// caller has nothing to clean up.
bool JobPool::start(int jobs, const Work& work, std::string& error) {
    for (int job = 0; job < jobs; ++job) {
        Descriptor messages[2];
        Descriptor go[2];
        // Close-on-exec: ffmpeg, started later, must not hold a worker's pipe open.
        if (!makePipe(messages[0], messages[1], error)) {
            error = "cannot make a pipe for a capture job: " + error;
            stop();
            return false;
        }
        if (!makePipe(go[0], go[1], error)) {
            error = "cannot make a pipe for a capture job: " + error;
            closeDescriptor(messages[0]);
            closeDescriptor(messages[1]);
            stop();
            return false;
        }
        enlargePipe(messages[0]);  // a frame's pixels in a few steps
        const auto worker = [&] {
            // The worker: keeps its own two ends only, and never returns.
            for (Worker& other : workers) {
                // The fork copied the parent's ends for the earlier workers. A go end kept open
                // here would hide from its worker that the parent has closed it.
                closeDescriptor(other.messages);
                closeDescriptor(other.go);
            }
            closeDescriptor(messages[0]);
            // With its own copy of the write end open, the worker would never see end of file
            // while waiting for go.
            closeDescriptor(go[1]);
            ignoreBrokenPipes();  // a parent that is gone shows as a failed write
            WorkerLink link(messages[1], go[0]);
            // Stays 1 when work throws, so the process ends as failed after its one line is sent.
            int code = 1;
            try {
                code = work(job, link);
            } catch (const std::bad_alloc&) {
                link.fail("out of memory");
            } catch (const std::exception& error) {
                link.fail(error.what());
            }
            return code;
        };
        const ProcessId pid = forkChild(worker, error);
        if (pid < 0) {
            error = "cannot start a capture job: " + error;
            for (Descriptor* fd : {&messages[0], &messages[1], &go[0], &go[1]})
                closeDescriptor(*fd);
            stop();
            return false;
        }
        // The parent must drop the worker's ends: only when no process holds the write end does a
        // worker's exit show as end of file on messages[0].
        closeDescriptor(messages[1]);
        closeDescriptor(go[0]);
        Worker started;
        started.pid = pid;
        started.messages = messages[0];
        started.go = go[1];
        workers.push_back(std::move(started));
    }
    ignoreBrokenPipes();  // a worker that is gone shows as a failed write
    return true;
}

// Takes one report off the pipe. False means end of file or a report that does not hold together;
// the callers then turn to ending(). waitReady passes neither picture nor split, so a frame with
// pixels is refused there.
bool JobPool::read(Worker& worker, Message& message, std::shared_ptr<const Image>* picture,
                   const FrameSplit* split) {
    std::uint8_t header[32];
    if (readAll(worker.messages, header, sizeof header) != 1) return false;
    message = Message{};
    std::memcpy(&message.type, header, 4);
    std::memcpy(&message.code, header + 4, 4);
    std::memcpy(&message.value, header + 8, 8);
    std::memcpy(&message.width, header + 16, 4);
    std::memcpy(&message.height, header + 20, 4);
    std::memcpy(&message.bytes, header + 24, 8);
    // A frame number outside the split would be parked in early and never match the next one owed.
    const bool inRange =
        split != nullptr && message.value >= split->first && message.value < split->end;
    if (message.type == kFrame && message.code == kSamePicture) {
        // A repeat needs a picture before it. The same pointer is handed on, not a copy, so a
        // receiver that compares pointers, as FfmpegPipe does, sees the repeat.
        if (picture == nullptr || !inRange || worker.last == nullptr) return false;
        *picture = worker.last;
        return true;
    }
    if (message.type == kFrame && message.bytes > 0) {
        // The payload must fit the stated size before memory is taken for it: 1920 x 1080 needs
        // exactly 8,294,400 bytes.
        if (picture == nullptr || !inRange ||
            message.bytes != std::uint64_t{message.width} * message.height * 4)
            return false;
        auto pixels = std::make_shared<Image>();
        pixels->width = static_cast<int>(message.width);
        pixels->height = static_cast<int>(message.height);
        pixels->rgba.resize(message.bytes);
        if (readAll(worker.messages, pixels->rgba.data(), message.bytes) != 1) return false;
        worker.last = pixels;
        *picture = std::move(pixels);
        return true;
    }
    if (message.bytes > 4096) return false;  // a line, not a picture
    message.text.resize(message.bytes);
    // Ready, or a frame sent without pixels, has no payload and is complete with its header.
    return message.bytes == 0 || readAll(worker.messages, message.text.data(), message.bytes) == 1;
}

std::string JobPool::ending(int job) {
    Worker& worker = workers[static_cast<std::size_t>(job)];
    // Closed before the wait, so that a worker still writing gets an error instead of blocking on
    // a pipe nobody reads, which would leave both sides waiting.
    closeDescriptor(worker.messages);
    closeDescriptor(worker.go);
    const ProcessEnd end = waitForEnd(worker.pid);
    worker.finished = true;
    const std::string name = "capture job " + std::to_string(job + 1);
    if (!end.bySignal) {
        worker.exitCode = end.code;
        // Empty text stands for a normal end; the callers decide whether it came too soon.
        return worker.exitCode == 0
                   ? ""
                   : name + " ended with exit code " + std::to_string(worker.exitCode);
    }
    worker.exitCode = 1;
    return name + " was ended by signal " + std::to_string(end.code) + " (" +
           signalDescription(end.code) + ")";
}

// Asks the workers in job order; the report of a later one stays in its pipe until its turn. If
// several refuse, the lowest job number is therefore the one told.
bool JobPool::waitReady(int& exitCode, std::string& error) {
    for (std::size_t job = 0; job < workers.size(); ++job) {
        Message message;
        bool got = false;
        while (!got) {
            std::vector<bool> ready;
            const int n = waitReadable({workers[job].messages}, kPollMs, ready);
            if (stopRequested && stopRequested()) {
                exitCode = 1;
                error = "";
                stop();
                return false;
            }
            if (n > 0) got = true;
        }
        if (!read(workers[job], message, nullptr, nullptr)) {
            exitCode = 1;
            error = ending(static_cast<int>(job));
            // A worker that exits with code 0 before it is ready leaves ending() nothing to say,
            // yet no frame can come from it.
            if (error.empty()) error = "capture job " + std::to_string(job + 1) + " ended early";
            stop();
            return false;
        }
        if (message.type != kReady) {
            // A refusal brings its own exit code; any other report at this point counts as 1.
            exitCode = message.type == kRefused ? message.code : 1;
            error = message.text;
            stop();
            return false;
        }
    }
    return true;
}

void JobPool::go() {
    for (Worker& worker : workers) {
        const char word = 1;
        // The result is not looked at: a worker that has died shows in collect, where its message
        // pipe ends.
        writeAll(worker.go, &word, 1);
    }
}

// Each round hands on the frames that are due, picks the pipes worth reading, waits up to 50 ms
// and takes one report from each readable pipe. With two jobs and chunks of 60, job 1's frame 60
// stays in early until job 0's frames 0 to 59 have gone to onFrame.
bool JobPool::collect(
    const FrameSplit& split, bool pixelsSent,
    const std::function<bool(std::int64_t, const std::shared_ptr<const Image>&)>& onFrame,
    const std::function<void(std::int64_t)>& onProgress, std::string& error) {
    // splitFrames sizes the chunk so that this many pictures of every job fit in kVideoQueueBytes,
    // unless even one from each is more.
    const auto limit = static_cast<std::size_t>(split.chunk);  // frames held per worker
    std::int64_t next = split.first;                           // the next frame onFrame is owed
    std::int64_t done = 0;
    const auto fail = [&](const std::string& why) {
        error = why;
        stop();
        return false;
    };
    for (;;) {
        // Hand on every frame whose turn has come.
        while (pixelsSent && next < split.end) {
            auto& early = workers[static_cast<std::size_t>(split.owner(next))].early;
            // A worker sends its frames in ascending order, so if the front is not the one owed,
            // that frame has not arrived yet.
            if (early.empty() || early.front().first != next) break;
            const std::shared_ptr<const Image> picture = std::move(early.front().second);
            early.pop_front();
            if (!onFrame(next, picture)) return fail("");
            ++next;
        }
        std::vector<Descriptor> fds;
        std::vector<int> jobOfFd;
        // The worker that owes the next frame is read whatever it holds; passing it over could
        // leave all the others waiting for it. -1 matches no job.
        const int due = pixelsSent && next < split.end ? split.owner(next) : -1;
        for (std::size_t job = 0; job < workers.size(); ++job) {
            const Worker& worker = workers[job];
            if (worker.finished) continue;
            // A worker whose frames wait for others' sends no more until their turn.
            if (pixelsSent && worker.early.size() >= limit && static_cast<int>(job) != due)
                continue;
            fds.push_back(worker.messages);
            jobOfFd.push_back(static_cast<int>(job));
        }
        // Empty when all have finished, but also when the worker owing the next frame has ended
        // without it and the rest are full. The check of next after the loop catches the second
        // case.
        if (fds.empty()) break;
        std::vector<bool> readable;
        const int ready = waitReadable(fds, kPollMs, readable);
        if (stopRequested && stopRequested()) return fail("");
        if (ready <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!readable[i]) continue;
            const int job = jobOfFd[i];
            Worker& worker = workers[static_cast<std::size_t>(job)];
            Message message;
            std::shared_ptr<const Image> picture;
            if (!read(worker, message, &picture, &split)) {
                // End of file is also how a good worker finishes: ending() reaps it, and only a
                // bad exit code or a signal fails the run.
                const std::string why = ending(job);
                if (!why.empty()) return fail(why);
                continue;  // done
            }
            if (message.type == kFailed) return fail(message.text);
            if (message.type != kFrame) return fail("capture job sent an unknown report");
            // Counts reports as they arrive, so it can run ahead of the frames handed to onFrame.
            onProgress(++done);
            if (pixelsSent) {
                if (picture == nullptr) return fail("capture job sent a frame without its picture");
                worker.early.emplace_back(message.value, std::move(picture));
            }
        }
    }
    if (pixelsSent && next != split.end)
        return fail("the capture jobs ended before sending every frame");
    allEnded();
    return true;
}

// May be called again, as the destructor does after a failure: finished workers are skipped and
// allEnded stays silent the second time.
void JobPool::stop() {
    // A worker ends within a frame of SIGTERM, removing its own temporary
    // files; one stopped (SIGSTOP) or hung never would, and SIGKILL ends even
    // a stopped process. What a killed worker leaves, allEnded clears.
    constexpr auto kGrace = std::chrono::milliseconds(200);  // for all workers together
    for (Worker& worker : workers) {
        if (worker.finished) continue;
        // All are signalled before any is waited for, so that they shut down side by side within
        // the one grace period.
        terminate(worker.pid);
        closeDescriptor(worker.messages);  // a worker blocked on its pipe sees it gone
        closeDescriptor(worker.go);
    }
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    for (bool running = true; running;) {
        running = false;
        for (Worker& worker : workers) {
            // endIfEnded also reaps, so the id must not be used again once finished is set.
            if (!worker.finished && endIfEnded(worker.pid)) worker.finished = true;
            running = running || !worker.finished;
        }
        if (running && std::chrono::steady_clock::now() >= deadline) break;
        if (running) std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
    }
    for (Worker& worker : workers) {
        if (worker.finished) continue;
        // No grace is left by now: it is killed at once and waited for, so that no zombie stays
        // behind.
        waitOrKill(worker.pid, 0);
        worker.finished = true;
    }
    allEnded();
}

// Does nothing while any worker still runs, so both collect and stop can call it at their end. A
// pool without workers tells an empty list.
void JobPool::allEnded() {
    if (endedTold) return;
    std::vector<ProcessId> pids;
    for (const Worker& worker : workers) {
        if (!worker.finished) return;
        pids.push_back(worker.pid);
    }
    // Set before the call, so that a callback that leads back here is not run a second time.
    endedTold = true;
    if (workersEnded) workersEnded(pids);
}

}  // namespace demo
