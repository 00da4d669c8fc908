#pragma once
// What demo-capture says on standard error: each message one line in its own
// voice ("demo-capture: ..."), and the progress, which a terminal shows as a
// bar redrawn in place. A message first ends a bar left open, so that it never
// joins it. A write that fails because the reader of a pipe is gone (EPIPE)
// stops the run (stop_request.h). Main thread only.
#include <string>

namespace demo {

/// Writes "demo-capture: text" and a newline.
void say(const std::string& text);

/// Says message (unless a stop was requested: the stop is then the one thing
/// to say) and returns code, the exit code of what failed.
int fail(const std::string& message, int code);

/// Writes a progress line: in place (after a carriage return, the line left
/// open) on a terminal, else as a line of its own.
void sayProgress(const std::string& text, bool inPlace);

/// Ends a progress bar left open with a newline; nothing if there is none.
void endProgressLine();

/// Takes a progress bar of up to width characters off its line, leaving the
/// cursor at the line's start for what comes next.
void clearProgressLine(int width);

}  // namespace demo
