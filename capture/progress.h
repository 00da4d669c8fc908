#pragma once
// Progress of a capture on standard error: a bar redrawn in place on a
// terminal, otherwise a plain line every few seconds. Reads the wall clock for
// the report only; the show itself runs on the capture's simulated clock.
#include <chrono>
#include <cstdint>

namespace demo {

class Progress {
  public:
    explicit Progress(std::int64_t totalFrames);
    /// Reports that done frames are finished.
    void update(std::int64_t done);
    /// Final line.
    void finish(std::int64_t done);

  private:
    void print(std::int64_t done, bool final);

    std::int64_t total;
    bool terminal;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastPrinted;
};

}  // namespace demo
