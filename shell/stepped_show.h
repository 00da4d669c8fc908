#pragma once
// The whole program a pass at a time, for a system that drives the loop
// itself and cannot block (a web page's animation frames): runShow's steps
// (shell/entry.h) with the question answered before it is made and the tick
// driver's loop turned into passes (TickDriver::begin and pass), so that the
// show is ticked, drawn and prepared by the same frame policy as the demo's.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "render/render_window.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/viewer_options.h"

namespace demo {

class SteppedShow {
  public:
    /// Asks the question (unless options chose the screen: chooseFullScreen),
    /// opens the window and loads the music; builds nothing yet.
    SteppedShow(const Platform& platform, const ViewerOptions& options);
    /// Ends a show still playing; the show goes before the window.
    ~SteppedShow();
    SteppedShow(const SteppedShow&) = delete;
    SteppedShow& operator=(const SteppedShow&) = delete;

    /// Builds the show and starts it, the music too: at --from the first
    /// time, from the beginning after that (play again, --loop).
    void begin();
    /// One turn of the system's loop: passes of the tick driver until it has
    /// nothing to do before the next tick (at most kPassesPerFrame). False
    /// once the show is over (played to its end, or a quit request); with
    /// --loop a show played to its end begins again.
    bool frame();
    /// Ends the show at once, as a quit request does.
    void end();
    static constexpr int kPassesPerFrame = 64;

    /// The picture demo-capture --frame tick:N draws: the show built and
    /// started at tick 0 without music, every tick up to tick run, one frame
    /// rendered into the window's back buffer (not swapped). The first call
    /// after the show is built draws demo-capture's picture exactly; later
    /// calls go on from the ticks and the carried GL values left.
    void renderAtTick(std::uint32_t tick);

    /// Ticks run since the show began (those of --from too).
    std::uint32_t ticksRun() const { return driver.ticksRun; }
    bool playing() const { return started; }
    /// The act the playing scene belongs to; null before the show is built or once it is over.
    const Act* playingAct() const { return show ? show->playing() : nullptr; }

    std::unique_ptr<RenderWindow> window;
    MusicPlayer music;

  private:
    /// Rebuilds the show, freeing the last one first, with rand() as at the start.
    void build();

    TickDriver driver;
    std::optional<Show> show;
    ViewerOptions options;
    bool started = false;    // begun and not yet finished
    bool firstPass = true;   // --from applies to the first begin() only
    bool builtOnce = false;  // rand() must restart before the next build
};

}  // namespace demo
