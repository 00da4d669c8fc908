#pragma once
// The show's music rendered offline, without an audio device.
#include <cstdint>
#include <vector>

namespace demo {

/// Renders count stereo frames at 44100 Hz starting firstFrame frames after
/// the start of the music, into frames (2 × count interleaved samples).
/// False (with a line on stderr) when the music cannot be rendered.
bool renderShowMusic(std::int64_t firstFrame, std::int64_t count,
                     std::vector<std::int16_t>& frames);

}  // namespace demo
