#pragma once
// A capture stops when asked. SIGINT, SIGTERM and SIGHUP only record the
// request here; the capture looks at it between frames and in every wait,
// removes its temporary files, ends ffmpeg, says one line, and then ends by
// the same signal, so that a shell sees 128 + n and stops its script. A lost
// standard error (a write to it failed with EPIPE) stops a run the same way,
// with exit code 1.

namespace demo {

/// While alive: SIGINT, SIGTERM and SIGHUP are caught, unless they were
/// ignored when the program started (as under nohup); SIGPIPE and SIGXFSZ are
/// ignored, so that a closed pipe or a file-size limit shows as a failed
/// write. Clears any earlier request. The previous actions come back with it.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

/// The signal that asked the run to stop, or 0.
int stopSignal();
/// True once a stop signal arrived or standard error was lost. Any thread.
bool stopRequested();
/// Records that standard error is gone.
void noteStandardErrorLost();

/// Ends the process by signal with the signal's default action, as if it had
/// never been caught.
[[noreturn]] void endBySignal(int signal);

}  // namespace demo
