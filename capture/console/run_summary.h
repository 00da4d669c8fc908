#pragma once
// The one line a capture ends with: what it wrote, how large, how long it
// took. Sizes in decimal units (kB, MB, GB), durations in seconds, minutes
// and hours, as a person reads them.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

/// One thing a capture wrote.
struct WrittenOutput {
    std::string path;          // the file, or the frames' directory
    std::uintmax_t bytes = 0;  // its size; for a directory, the frames written
    std::int64_t frames = 0;   // PNG files written into the directory; 0 for a file
};

/// "412 B", "12.3 kB", "1.92 MB", "3.40 GB".
std::string formatBytes(std::uintmax_t bytes);

/// "0.4 s", "12 s", "2 min 5 s", "1 h 3 min".
std::string formatDuration(double seconds);

/// "wrote frames/ (120 frames, 1.92 MB) and music.wav (441 kB) in 2.1 s,
/// 57.1 frames per second"; framesDrawn is 0 for an audio-only capture;
/// the rate is left out for fewer than two frames.
std::string summaryLine(const std::vector<WrittenOutput>& outputs, std::int64_t framesDrawn,
                        double seconds);

}  // namespace demo
