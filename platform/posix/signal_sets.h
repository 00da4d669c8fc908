#pragma once
// The signals a tool catches to stop and those it ignores (stop_signals.h):
// a program it starts gets their default actions back.
#include <signal.h>

namespace demo::posix {

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
inline constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

}  // namespace demo::posix
