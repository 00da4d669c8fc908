#pragma once
// The show as the entry function builds it, played in the shared offscreen
// window by a recording tick driver on a test clock that moves one tick at
// every reading, so every pass of the loop runs one tick and may draw one
// frame (a wait for the next tick returns at once). The music plays on an
// audio output the test pulls by hand.
#include <cstdint>

#include "render/render_window.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "tests/support/fakes.h"
#include "tests/support/show_harness.h"

namespace demo::testing {

class WindowShow {
  public:
    /// Builds the show in the shared window; events feeds the driver (the
    /// SDL platform itself, or scripted events).
    explicit WindowShow(EventSource* events);
    /// Gives the shared window back as other tests expect it: 800 × 600,
    /// shown, with no root.
    ~WindowShow();
    WindowShow(const WindowShow&) = delete;
    WindowShow& operator=(const WindowShow&) = delete;

    void run() { driver.run(window, &playlist, &music); }

    RenderWindow& window;
    RecordingAudio audio;
    MusicPlayer music;
    ManualClock clock;
    ManualClockWaits events;
    RecordingDriver driver;
    Show built;               // after the music, as the entry function builds it
    ScenePlaylist& playlist;  // built's
};

}  // namespace demo::testing
