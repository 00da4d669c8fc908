#pragma once
// The show's music rendered offline, without an audio device, and written as
// a WAV file a second at a time, so that a stop request ends it at once.
#include <cstdint>
#include <string>

namespace demo {

/// The stereo frame (44100 Hz) of the music at show time us (microseconds).
std::int64_t soundFrameAt(std::int64_t us);

/// Writes count stereo frames of the music, from firstFrame frames after its
/// start, to path as a 16-bit stereo WAV file. False with error set to the
/// reason when the music cannot be rendered, a write fails or a stop was
/// requested.
bool writeShowMusic(const std::string& path, std::int64_t firstFrame, std::int64_t count,
                    std::string& error);

}  // namespace demo
