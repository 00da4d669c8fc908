#include "capture/offscreen/offscreen_run.h"

#include "capture/process/stop_request.h"

namespace demo {

int unusable(const OffscreenShow& show, std::string& why) {
    if (!show.hasContext()) {
        why = show.contextFailure();
        return 1;
    }
    why = show.antialiasingProblem();
    return why.empty() ? 0 : 2;
}

bool catchUp(OffscreenShow& show, std::uint32_t ms) {
    constexpr std::uint32_t kSlice = 1000;  // ms of show time, about 20 ticks
    // From where the show is: a time before it would count as one 2^32 ms on.
    for (std::uint32_t at = show.tickedUpTo() + kSlice; at < ms; at += kSlice) {
        show.catchUp(at);
        if (stopRequested()) return false;
    }
    show.catchUp(ms);
    return !stopRequested();
}

}  // namespace demo
