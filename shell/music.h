#pragma once
#include <cstdint>

namespace demo {

/// The show's music as the tick driver sees it: started once before the
/// first scene begins, stopped once after the playlist ends.
class Music {
  public:
    virtual ~Music() = default;
    /// Starts playback fromMs milliseconds into the song (0: its beginning)
    /// at once, without blocking. Does nothing when there is no music.
    virtual void play(std::uint32_t fromMs = 0) = 0;
    /// Ends playback; the audio device is closed when it returns.
    virtual void stop() = 0;
};

}  // namespace demo
