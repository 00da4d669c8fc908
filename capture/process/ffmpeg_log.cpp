#include "capture/process/ffmpeg_log.h"

#include <sstream>

#include "capture/process/printable.h"

namespace demo {

namespace {

/// ffmpeg's "[libx264 @ 0x55d0c0a1b2c0] width not divisible by 2" as
/// "libx264: width not divisible by 2".
std::string withoutAddress(const std::string& line) {
    const auto at = line.find(" @ 0x");
    const auto close = line.find("] ");
    if (line.empty() || line[0] != '[' || at == std::string::npos || close == std::string::npos ||
        at > close)
        return line;
    return line.substr(1, at - 1) + ": " + line.substr(close + 2);
}

}  // namespace

std::string firstLogLine(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) return printable(withoutAddress(line));
    return "";
}

}  // namespace demo
