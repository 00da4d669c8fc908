#pragma once
// One line on standard error for a failed Win32 call, with the system's own
// reason. Seen from a console (the program attaches to its parent's) and
// under Wine.
#include <string>

namespace demo {

/// The system's text for error code (GetLastError, or an MMRESULT of the
/// wave-out calls when waveOut is true), on one line.
std::string win32Reason(unsigned long code, bool waveOut = false);

/// Prints "demo: what: reason" for the calling thread's last error.
void reportWin32Failure(const char* what);

/// Gives standard error a console to write to when the program was started
/// from one and its standard error goes nowhere (a GUI program's default).
void attachParentConsole();

}  // namespace demo
