/*
 * Passes jobs one at a time to a worker thread. pending is both the slot and the busy flag: run()
 * fills it, and the worker empties it only after the job has returned, which releases whoever
 * waits.
 */
#include "sim/background_task.h"

#include <utility>

namespace demo {

BackgroundTask::~BackgroundTask() {
    if (!worker.joinable()) return;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !pending; });
        quitting = true;
    }
    changed.notify_all();
    worker.join();
}

void BackgroundTask::run(std::function<void()> job) {
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !pending; });
        pending = std::move(job);
    }
    if (!worker.joinable()) worker = std::thread([this] { serve(); });
    changed.notify_all();
}

void BackgroundTask::wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !pending; });
}

void BackgroundTask::serve() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return quitting || pending; });
        if (!pending) return;  // quitting with nothing left to do
        // The job runs unlocked so that other threads can take the mutex and wait meanwhile;
        // pending stays set, which keeps run() from replacing the function being executed.
        lock.unlock();
        pending();
        lock.lock();
        pending = nullptr;
        changed.notify_all();
    }
}

}  // namespace demo
