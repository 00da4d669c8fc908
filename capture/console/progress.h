#pragma once
// Progress of a capture on standard error: a bar with the frames per second
// and the time left, redrawn in place on a terminal, otherwise a plain line
// every few seconds. Reads the wall clock for the report only; the show
// itself runs on the capture's simulated clock.
#include <chrono>
#include <cstdint>

namespace demo {

class Progress {
  public:
    explicit Progress(std::int64_t totalFrames);
    /// Reports that done frames are finished.
    void update(std::int64_t done);
    /// Done: takes the bar off the terminal, for the line that says what was written.
    void finish();

  private:
    void print(std::int64_t done);

    std::int64_t total;
    bool terminal;
    int lastWidth = 0;  // characters of the longest bar printed
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastPrinted;
};

}  // namespace demo
