#include "shell/refresh_pacer.h"

#include <algorithm>
#include <cmath>

namespace demo {

void RefreshPacer::start(std::uint32_t now, const DisplayRefresh& refresh) {
    const double hz = refresh.hz > 0.0 ? refresh.hz : kDefaultHz;
    period = std::max<std::int64_t>(1000, std::llround(1e6 / hz));
    swapWaits = refresh.swapWaits;
    startMs = now;
    nextDue = 0;
}

std::uint32_t RefreshPacer::untilDue(std::uint32_t now) const {
    // Due once less than a millisecond is left: at whole milliseconds m with
    // (m + 1) ms > nextDue, the first of them floor(nextDue / 1 ms).
    const std::int64_t elapsedMs = sinceStart(now) / 1000;
    const std::int64_t dueMs = nextDue / 1000;
    return dueMs > elapsedMs ? static_cast<std::uint32_t>(dueMs - elapsedMs) : 0;
}

void RefreshPacer::drawn(std::uint32_t now) {
    const std::int64_t at = sinceStart(now);
    if (swapWaits) {
        nextDue = at + period - period / 4;
        return;
    }
    // The first grid point not yet due at now.
    const std::int64_t dueUpTo = at + 1000;  // due: nextDue < (elapsed ms + 1) ms
    if (nextDue < dueUpTo) nextDue += (dueUpTo - nextDue + period - 1) / period * period;
}

}  // namespace demo
