#include "capture/output/png_sequence_writer.h"

#include <chrono>
#include <system_error>

#include "capture/output/output_file.h"
#include "capture/process/stop_request.h"
#include "platform/file_system.h"

namespace demo {

namespace {
// A signal handler cannot wake a condition variable: waits look for a stop
// request this often.
constexpr auto kStopLook = std::chrono::milliseconds(50);

/// Encodes image under the first of paths and writes the same bytes under
/// the others, each a file of its own (not a link: changing one leaves the
/// rest); each file is committed when complete. False with error set
/// at the first failure.
bool writeCopies(const Image& image, const std::vector<std::string>& paths, std::string& error) {
    if (paths.empty()) return true;
    OutputFile first(paths.front());
    if (!first.create(error)) return false;
    if (!writePng(image, first.temporaryPath(), error)) {
        error = "cannot write " + paths.front() + ": " + error;
        return false;
    }
    for (std::size_t i = 1; i < paths.size(); ++i) {
        OutputFile copy(paths[i]);
        if (!copy.create(error)) return false;
        // Our own checked writes: the reason of a failure is the system's.
        if (const std::error_code failed =
                copyFileBytes(first.temporaryPath(), copy.temporaryPath())) {
            error = "cannot write " + paths[i] + ": " + failed.message();
            return false;
        }
        if (!copy.commit(error)) return false;
    }
    return first.commit(error);
}
}  // namespace

PngSequenceWriter::PngSequenceWriter(int threads, std::size_t queueLimit) : limit(queueLimit) {
    for (int i = 0; i < threads; ++i) workers.emplace_back([this] { work(); });
}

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
    return write(std::make_shared<const Image>(std::move(image)), {std::move(path)});
}

bool PngSequenceWriter::write(std::shared_ptr<const Image> image, std::vector<std::string> paths) {
    std::unique_lock lock(mutex);
    waitFor(lock, [this] { return queue.size() < limit || failed; });
    if (failed || stopRequested()) return false;
    queue.emplace_back(std::move(image), std::move(paths));
    changed.notify_all();
    return true;
}

bool PngSequenceWriter::finish() {
    std::unique_lock lock(mutex);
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
        auto [image, paths] = std::move(queue.front());
        queue.pop_front();
        ++busy;
        changed.notify_all();
        lock.unlock();
        std::string error;
        const bool ok = writeCopies(*image, paths, error);
        lock.lock();
        --busy;
        if (!ok && !failed) {
            failed = true;
            firstError = error;
        }
        changed.notify_all();
    }
}

}  // namespace demo
