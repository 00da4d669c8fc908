#pragma once
// Writes numbered frames as PNG files on background threads, so encoding
// overlaps with rendering the next frames. A picture shown by several frames
// is encoded once and the same bytes written under each name. Each file
// appears under its name only when complete. A stop request drops what is
// still queued.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capture/output/image.h"

namespace demo {

class PngSequenceWriter {
  public:
    /// threads: encoding threads; at most queueLimit frames wait in memory.
    explicit PngSequenceWriter(int threads, std::size_t queueLimit = 8);
    ~PngSequenceWriter();  // finishes what is queued, unless a stop was requested
    PngSequenceWriter(const PngSequenceWriter&) = delete;
    PngSequenceWriter& operator=(const PngSequenceWriter&) = delete;

    /// Queues image for path; blocks while the queue is full. False once a
    /// write has failed or a stop was requested.
    bool write(Image image, std::string path);
    /// The same for one picture under every one of paths (in order).
    bool write(std::shared_ptr<const Image> image, std::vector<std::string> paths);
    /// Waits until every queued frame is written; false if any write failed
    /// or a stop was requested.
    bool finish();
    /// The first failure, in one line.
    std::string error();

  private:
    void work();
    /// Waits on changed until done() holds or a stop is requested.
    template <class Done>
    void waitFor(std::unique_lock<std::mutex>& lock, Done done);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::shared_ptr<const Image>, std::vector<std::string>>> queue;
    std::size_t limit;
    int busy = 0;
    bool failed = false;
    std::string firstError;
    bool closing = false;
    std::vector<std::thread> workers;
};

}  // namespace demo
