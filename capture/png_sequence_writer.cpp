/*
 * Encodes queued images as PNG files on worker threads: write queues an image, work takes it out
 * and encodes it, finish waits for both to run dry. One mutex guards the shared state, and one
 * condition variable announces its changes. The first failure is final: write and finish return
 * false from then on.
 */
#include "capture/png_sequence_writer.h"

#include <chrono>

#include "capture/output_file.h"
#include "capture/stop_request.h"

namespace demo {

namespace {
// A signal handler cannot wake a condition variable: waits look for a stop
// request this often.
constexpr auto kStopLook = std::chrono::milliseconds(50);
}  // namespace

PngSequenceWriter::PngSequenceWriter(int threads, std::size_t queueLimit) : limit(queueLimit) {
    for (int i = 0; i < threads; ++i) workers.emplace_back([this] { work(); });
}

// Workers leave on closing only once the queue is empty, so joining them waits for the queued
// images unless a stop drops them.
PngSequenceWriter::~PngSequenceWriter() {
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

template <class Done>
void PngSequenceWriter::waitFor(std::unique_lock<std::mutex>& lock, Done done) {
    while (!done() && !stopRequested()) changed.wait_for(lock, kStopLook);
}

bool PngSequenceWriter::write(Image image, std::string path) {
    std::unique_lock lock(mutex);
    // Testing failed here releases a caller blocked on a full queue.
    waitFor(lock, [this] { return queue.size() < limit || failed; });
    if (failed || stopRequested()) return false;
    queue.emplace_back(std::move(image), std::move(path));
    // Workers, writers and finish share this variable, so waking just one could pick a thread that
    // cannot proceed.
    changed.notify_all();
    return true;
}

bool PngSequenceWriter::finish() {
    std::unique_lock lock(mutex);
    // An empty queue is not enough: the last images may still be with workers, which busy counts.
    waitFor(lock, [this] { return (queue.empty() && busy == 0) || failed; });
    return !failed && !stopRequested();
}

std::string PngSequenceWriter::error() {
    std::lock_guard lock(mutex);
    return firstError;
}

void PngSequenceWriter::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        waitFor(lock, [this] { return !queue.empty() || closing; });
        if (stopRequested()) queue.clear();
        if (queue.empty()) {
            if (closing || stopRequested()) return;
            continue;
        }
        auto [image, path] = std::move(queue.front());
        queue.pop_front();
        // Raised under the same lock as the pop, so finish cannot see an empty queue and no busy
        // worker while an image is in hand.
        ++busy;
        changed.notify_all();
        // Encoding runs unlocked so that workers overlap and write can queue more.
        lock.unlock();
        OutputFile file(path);
        std::string error;
        bool ok = file.create(error);
        if (ok && !writePng(image, file.temporaryPath(), error)) {
            error = "cannot write " + path + ": " + error;
            ok = false;
        }
        ok = ok && file.commit(error);
        lock.lock();
        --busy;
        // Later failures do not replace the first reason.
        if (!ok && !failed) {
            failed = true;
            firstError = error;
        }
        changed.notify_all();
    }
}

}  // namespace demo
