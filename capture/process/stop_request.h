#pragma once
// A capture stops when asked. SIGINT, SIGTERM and SIGHUP only record the
// request (platform/stop_signals.h); the capture looks at it between frames
// and in every wait, removes its temporary files, ends ffmpeg, says one
// line, and then ends by the same signal, so that a shell sees 128 + n and
// stops its script. A lost standard error (a write to it failed with EPIPE)
// stops a run the same way, with exit code 1.
#include "platform/stop_signals.h"

namespace demo {

/// While alive: the stop signals are caught and SIGPIPE and SIGXFSZ ignored
/// (StopSignalHandlers). Clears any earlier request.
class StopSignals {
  public:
    StopSignals();

  private:
    StopSignalHandlers handlers;
};

/// The signal that asked the run to stop, or 0.
int stopSignal();
/// True once a stop signal arrived or standard error was lost. Any thread.
bool stopRequested();
/// Records that standard error is gone.
void noteStandardErrorLost();

}  // namespace demo
