#pragma once
// The show's music: an XM module loaded from an image in memory by the player
// kit (platform/xm_player.h) and played through an AudioOutput. Loading reads
// the image through five file callbacks over a MemoryFile; playback renders
// on the output's own thread.
// A module that cannot be loaded, or an output that cannot start, leaves the
// show silent, with one line on standard error saying why.
#include <cstdint>

#include "platform/platform.h"
#include "platform/xm_player.h"
#include "shell/memory_file.h"
#include "shell/music.h"

namespace demo {

class MusicPlayer : public Music {
  public:
    static constexpr int kSampleRate = 44100;  // Hz; 16-bit signed stereo

    /// Loads the module from image (length bytes, not copied: it must outlive
    /// the player). audio may be null: play then does nothing.
    MusicPlayer(const unsigned char* image, int length, AudioOutput* audio);
    /// Stops if still playing, frees the module if loaded, deletes the file.
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    /// Starts the song fromMs milliseconds in (the samples before are
    /// rendered and dropped, so the position is exact) on the audio output
    /// and returns. Nothing without a module, while already playing, or once
    /// the output or the player has refused to start.
    void play(std::uint32_t fromMs = 0) override;
    /// Stops the output (no fill runs after this returns), then the player.
    void stop() override;

    /// Renders the song's first frameCount stereo frames into frames
    /// (2 × frameCount samples) through the same player as play, without a
    /// device. False, frames untouched, with no module or while playing.
    bool renderOffline(std::int16_t* frames, int frameCount);

    /// The same in pieces: beginOffline() starts the song from its beginning
    /// (false with no module or while playing), each renderNext() renders the
    /// next frameCount frames, endOffline() (or the destructor) ends it. The
    /// pieces join into exactly what renderOffline gives.
    bool beginOffline();
    void renderNext(std::int16_t* frames, int frameCount);
    void endOffline();

    /// Length of one pass through the order list, in milliseconds; 0 without a module.
    int passMilliseconds() const;

    XmModule* module = nullptr;  // the kit's loaded module; null when loading failed
    bool loaded = false;         // true when module is not null
    MemoryFile* file = nullptr;  // the image as a file; owned

  private:
    bool startPlayer();
    /// Renders the next frames; runs on the audio thread while playing.
    static void fill(void* self, std::int16_t* frames, int frameCount);

    AudioOutput* audio;
    bool playing = false;    // on the audio output
    bool silent = false;     // the output or the player refused to start: play does nothing
    bool rendering = false;  // offline, between beginOffline and endOffline
};

}  // namespace demo
