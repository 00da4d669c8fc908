/*
 * Turns a count of finished frames into a rate, a time left and either a bar redrawn in place or a
 * plain log line. The constructor fixes the mode and the start time; update drops calls that come
 * too soon, and print words the rest for sayProgress. The width of the widest bar is kept between
 * prints, for padding and for finish to blank the line.
 */
#include "capture/console/progress.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "capture/console/messages.h"
#include "capture/console/run_summary.h"
#include "platform/process_info.h"

namespace demo {

namespace {
constexpr auto kTerminalPeriod = std::chrono::milliseconds(200);
constexpr auto kLogPeriod = std::chrono::seconds(5);
constexpr int kBarWidth = 30;
}  // namespace

Progress::Progress(std::int64_t totalFrames)
    : total(totalFrames),
      terminal(standardErrorIsTerminal()),
      started(std::chrono::steady_clock::now()),
      lastPrinted(started) {}

void Progress::update(std::int64_t done) {
    const auto now = std::chrono::steady_clock::now();
    // lastPrinted begins at construction, so a run shorter than one period prints nothing.
    if (now - lastPrinted < (terminal ? kTerminalPeriod : kLogPeriod)) return;
    lastPrinted = now;
    print(done);
}

void Progress::finish() {
    if (terminal) clearProgressLine(lastWidth);  // the result line takes its place
}

void Progress::print(std::int64_t done) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The average since construction, not the current speed; at 0 the time left is omitted.
    const double fps = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const std::string left =
        fps > 0 ? formatDuration(static_cast<double>(total - done) / fps) + " left" : "";
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    char line[200];
    if (terminal) {
        char bar[kBarWidth + 1];
        // Rounds down: 45 of 100 frames fill 13 of 30 cells, so the bar is full only at the end.
        const int filled = static_cast<int>(share * kBarWidth);
        for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '-';
        bar[kBarWidth] = '\0';
        const int width = std::snprintf(line, sizeof line, "[%s] %lld/%lld frames  %.1f fps  %s",
                                        bar, static_cast<long long>(done),
                                        static_cast<long long>(total), fps, left.c_str());
        // Spaces over what a longer bar before left.
        sayProgress(line + std::string(std::max(0, lastWidth - width), ' '), true);
        // Never shrinks: after a bar of 70 characters, one of 66 gets 4 spaces and the width stays
        // 70.
        lastWidth = std::max(lastWidth, width);
    } else {
        std::snprintf(line, sizeof line, "%lld/%lld frames (%.0f%%), %.1f fps, %s",
                      static_cast<long long>(done), static_cast<long long>(total), share * 100.0,
                      fps, left.c_str());
        sayProgress(line, false);
    }
}

}  // namespace demo
