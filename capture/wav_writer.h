#pragma once
// Writes 16-bit stereo PCM as a RIFF WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

/// frames: interleaved left/right samples. False (with a line on stderr) on failure.
bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& frames);

}  // namespace demo
