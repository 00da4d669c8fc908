#pragma once

namespace demo {

/// The show's music as the tick driver sees it: started once before the
/// first scene begins, stopped once after the playlist ends.
class Music {
  public:
    virtual ~Music() = default;
    /// Starts playback from the beginning at once, without blocking.
    /// Does nothing when there is no music.
    virtual void play() = 0;
    /// Ends playback; the audio device is closed when it returns.
    virtual void stop() = 0;
};

}  // namespace demo
