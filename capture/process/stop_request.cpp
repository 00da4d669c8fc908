#include "capture/process/stop_request.h"

#include <atomic>

namespace demo {

namespace {
std::atomic<bool> stderrLost{false};  // a write to standard error failed with EPIPE
}  // namespace

StopSignals::StopSignals() {
    stderrLost = false;
}

int stopSignal() {
    return stopSignalReceived();
}

bool stopRequested() {
    return stopSignalReceived() != 0 || stderrLost.load();
}

void noteStandardErrorLost() {
    stderrLost = true;
}

}  // namespace demo
