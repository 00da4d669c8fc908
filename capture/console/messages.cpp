#include "capture/console/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "capture/process/stop_request.h"

namespace demo {

namespace {

bool lineOpen = false;  // a progress bar is on the terminal's current line

void put(const std::string& text) {
    if (std::fputs(text.c_str(), stderr) == EOF || std::fflush(stderr) == EOF) {
        if (errno == EPIPE) noteStandardErrorLost();
        std::clearerr(stderr);
    }
}

}  // namespace

void say(const std::string& text) {
    endProgressLine();
    put("demo-capture: " + text + "\n");
}

int fail(const std::string& message, int code) {
    if (!stopRequested()) say(message);
    return code;
}

void sayProgress(const std::string& text, bool inPlace) {
    if (inPlace) {
        put("\r" + text);
        lineOpen = true;
    } else {
        put("demo-capture: " + text + "\n");
    }
}

void clearProgressLine(int width) {
    if (!lineOpen) return;
    lineOpen = false;
    // "\r", width spaces, "\r", made in place: GCC 12 warns (-Wrestrict) of
    // a false overlap in "\r" + std::string(...) at -O2.
    std::string blank(static_cast<std::size_t>(std::max(width, 0)) + 2, ' ');
    blank.front() = '\r';
    blank.back() = '\r';
    put(blank);
}

void endProgressLine() {
    if (!lineOpen) return;
    lineOpen = false;
    put("\n");
}

}  // namespace demo
