#pragma once
// What ffmpeg said on its standard error, as the one line of ours that
// quotes it.
#include <string>

namespace demo {

/// The first non-empty line of log, its "[libx264 @ 0x55d0c0a1b2c0] " prefix
/// written "libx264: " and its control characters escaped (printable.h);
/// empty when log holds no such line.
std::string firstLogLine(const std::string& log);

}  // namespace demo
