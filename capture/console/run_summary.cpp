/*
 * Words the closing line of a run: summaryLine joins the outputs, their sizes and the time taken,
 * using the two formatters. Both choose their unit or precision by the rounded value, so that no
 * text shows a figure its unit should have carried over.
 */
#include "capture/console/run_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demo {

std::string formatBytes(std::uintmax_t bytes) {
    static const char* const kUnits[] = {"kB", "MB", "GB", "TB"};
    if (bytes < 1000) return std::to_string(bytes) + " B";
    double value = static_cast<double>(bytes) / 1000.0;
    int unit = 0;
    // 999,600 bytes would print as "1000 kB", so from 999.5 the next unit takes over and gives
    // "1.00 MB". TB is the last unit and simply grows.
    while (value >= 999.5 && unit < 3) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    // The limits sit where rounding adds a digit: 9.996 prints as "10.0", not "10.00".
    std::snprintf(text, sizeof text,
                  value < 9.995   ? "%.2f %s"
                  : value < 99.95 ? "%.1f %s"
                                  : "%.0f %s",
                  value, kUnits[unit]);
    return text;
}

std::string formatDuration(double seconds) {
    char text[32];
    if (seconds < 9.95) {
        std::snprintf(text, sizeof text, "%.1f s", std::max(0.0, seconds));
        return text;
    }
    // Rounded before the unit is chosen, so 59.7 becomes "1 min 0 s" and not "60 s".
    const long whole = std::lround(seconds);
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%ld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%ld min %ld s", whole / 60, whole % 60);
    } else {
        // To the nearest minute before the split: 7190 s gives 120 minutes, "2 h 0 min", never "1
        // h 60 min".
        const long minutes = (whole + 30) / 60;
        std::snprintf(text, sizeof text, "%ld h %ld min", minutes / 60, minutes % 60);
    }
    return text;
}

std::string summaryLine(const std::vector<WrittenOutput>& outputs, std::int64_t framesDrawn,
                        double seconds) {
    std::string line = "wrote ";
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (i > 0) line += i + 1 == outputs.size() ? " and " : ", ";
        const WrittenOutput& output = outputs[i];
        line += output.path + " (";
        if (output.frames > 0) line += std::to_string(output.frames) + " frames, ";
        line += formatBytes(output.bytes) + ")";
    }
    line += " in " + formatDuration(seconds);
    if (framesDrawn > 1 && seconds > 0) {
        char rate[48];
        std::snprintf(rate, sizeof rate, ", %.1f frames per second",
                      static_cast<double>(framesDrawn) / seconds);
        line += rate;
    }
    return line;
}

}  // namespace demo
