#pragma once
// When the next picture of a smooth demo is due: once per display refresh.
// Where a swap waits for the refresh (swap interval 1), a picture is due once
// the refresh period less a quarter has passed since the last one began: the
// swap's wait paces the pictures, and the quarter lets the next start before
// its refresh. Otherwise pictures are due on a steady grid of the refresh
// period from the start; a picture that took longer than a refresh leaves
// out the grid points it missed, so the show simply draws less often. Times
// are the tick driver's wrapping millisecond clock; within a millisecond of
// its time a picture counts as due (the clock reads whole milliseconds). The
// pacer reads no clock itself.
#include <cstdint>

#include "platform/platform.h"

namespace demo {

class RefreshPacer {
  public:
    /// Refreshes per second assumed where the display does not say.
    static constexpr double kDefaultHz = 60.0;

    /// Starts at clock time now (ms) with the display's refresh: the first picture is due at once.
    void start(std::uint32_t now, const DisplayRefresh& refresh);
    /// True when a picture is due at clock time now.
    bool due(std::uint32_t now) const { return untilDue(now) == 0; }
    /// Milliseconds from now until a picture is due; 0 when one is.
    std::uint32_t untilDue(std::uint32_t now) const;
    /// Clock time (ms) at which the next picture is due, or was: the time
    /// of the refresh it is for.
    std::uint32_t dueAt() const { return startMs + static_cast<std::uint32_t>(nextDue / 1000); }
    /// A picture began at clock time now: the next is due a refresh on.
    void drawn(std::uint32_t now);

    /// The refresh period, microseconds.
    std::int64_t periodUs() const { return period; }

  private:
    /// Microseconds from the start to clock time now (wrap-safe for 49 days).
    std::int64_t sinceStart(std::uint32_t now) const {
        return std::int64_t{static_cast<std::uint32_t>(now - startMs)} * 1000;
    }

    std::uint32_t startMs = 0;  // clock time of start()
    std::int64_t period = 0;    // µs between refreshes
    bool swapWaits = false;     // the swap paces: due a little before the next refresh
    std::int64_t nextDue = 0;   // µs since start when the next picture is due
};

}  // namespace demo
