#pragma once
// The signals that ask a tool to stop: SIGINT, SIGTERM and SIGHUP (Ctrl-C,
// kill, a terminal gone). While a StopSignalHandlers lives they are only
// recorded, for the tool to look at when it can stop, unless they were
// ignored when the program started (as under nohup); SIGPIPE and SIGXFSZ
// are ignored, so that a closed pipe or a file-size limit shows as a failed
// write. At its end the tool ends by the signal that stopped it, so that a
// shell sees 128 + n (posix/stop_signals.cpp, Linux only).

namespace demo {

class StopSignalHandlers {
  public:
    StopSignalHandlers();   // forgets any signal recorded before
    ~StopSignalHandlers();  // the actions from before come back
    StopSignalHandlers(const StopSignalHandlers&) = delete;
    StopSignalHandlers& operator=(const StopSignalHandlers&) = delete;
};

/// The first stop signal recorded, or 0. Any thread.
int stopSignalReceived();

/// "SIGINT", "SIGTERM" or "SIGHUP"; "a signal" for any other number.
const char* stopSignalName(int signal);

/// Ends the process by signal with the signal's default action, as if it had
/// never been caught.
[[noreturn]] void endBySignal(int signal);

}  // namespace demo
