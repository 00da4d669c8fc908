/*
 * Turns system error codes into one-line texts and prints them on standard error, which
 * attachParentConsole can connect to the parent process's console.
 */
#include "platform/win32/win32_error.h"

#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>

#include <cstdio>

namespace demo {

std::string win32Reason(unsigned long code, bool waveOut) {
    char text[512] = {};
    if (waveOut) {
        if (waveOutGetErrorTextA(code, text, sizeof text) != MMSYSERR_NOERROR) text[0] = '\0';
    } else {
        // Without FORMAT_MESSAGE_IGNORE_INSERTS a text holding %1 would look for arguments, and
        // none are passed. On failure text stays empty.
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       text, sizeof text, nullptr);
    }
    std::string reason(text);
    // System texts end in a full stop and a line break; the line is ours.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    for (char& c : reason)
        if (c == '\r' || c == '\n') c = ' ';
    // If code 70000 has no text, the reason becomes "error 70000".
    if (reason.empty()) reason = "error " + std::to_string(code);
    return reason;
}

void reportWin32Failure(const char* what) {
    // Read first, before another call can change it.
    const DWORD code = GetLastError();
    std::fprintf(stderr, "demo: %s: %s\n", what, win32Reason(code).c_str());
}

void attachParentConsole() {
    const HANDLE current = GetStdHandle(STD_ERROR_HANDLE);
    if (current != nullptr && current != INVALID_HANDLE_VALUE) return;  // redirected, or Wine's
    // Without a parent console AttachConsole fails and stderr stays as it was. Unbuffered, each
    // message shows at once.
    if (AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stderr) != nullptr)
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace demo
