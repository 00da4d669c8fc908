#include "capture/png_sequence_writer.h"

#include "capture/output_file.h"

namespace demo {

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

bool PngSequenceWriter::write(Image image, std::string path) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return queue.size() < limit || failed; });
    if (failed) return false;
    queue.emplace_back(std::move(image), std::move(path));
    changed.notify_all();
    return true;
}

bool PngSequenceWriter::finish() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return (queue.empty() && busy == 0) || failed; });
    return !failed;
}

void PngSequenceWriter::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !queue.empty() || closing; });
        if (queue.empty()) return;
        auto [image, path] = std::move(queue.front());
        queue.pop_front();
        ++busy;
        changed.notify_all();
        lock.unlock();
        OutputFile file(path);
        const bool ok = writePng(image, file.temporaryPath()) && file.commit();
        lock.lock();
        --busy;
        if (!ok) failed = true;
        changed.notify_all();
    }
}

}  // namespace demo
