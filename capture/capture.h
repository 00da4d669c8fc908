#pragma once
// demo-capture: plays the show offscreen on a simulated clock and writes its
// frames (PNG), sound (WAV) or both as a video (through ffmpeg). Frame k is
// drawn at show time k / fps after every tick due by then has run, with the
// tick driver's own stepping code, so two runs write identical files.
#include <string>
#include <vector>

namespace demo {

/// The whole program; args without the program name. Returns the exit code:
/// 0 done, 1 the machine could not do it (or standard error was lost), 2 bad
/// input (nothing written). Stopped by SIGINT, SIGTERM or SIGHUP, it removes
/// what is not complete and ends by that signal (stop_request.h).
int captureMain(const std::vector<std::string>& args);

}  // namespace demo
