#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "render/render_window.h"
#include "shell/frame_policy.h"
#include "shell/music.h"
#include "shell/refresh_pacer.h"
#include "shell/tick_length.h"

namespace demo {

class Scene;

/// Runs the show on a fixed 49 ms step of wall-clock time. After a stall the
/// due ticks run back to back in one burst; the remainder is carried, so the
/// show keeps its wall-clock length whatever the frame rate. When to draw a
/// frame and when to do the next tick's work ahead is the frame policy's
/// (shell/frame_policy.h), told of every step here; the loop draws only when
/// no event is waiting, then waits for the next tick or event, so a show that
/// cannot be seen, or that shows one picture per tick, keeps no core busy.
/// Smooth (set smooth before starting), it numbers the ticks, keeps the
/// camera at the start of each, and draws a picture at every display refresh
/// (shell/refresh_pacer.h), each blending the last two ticks by the time
/// since the last (base/frame_blend.h); it sleeps between them and wakes for
/// the next tick or refresh, whichever comes first.
/// The only reader of the clock.
class TickDriver {
  public:
    TickDriver(Clock* clock, EventSource* events) : clock(clock), events(events) {}
    virtual ~TickDriver() = default;

    /// Plays scene to its end or until a quit request, then ends the scene
    /// and stops the music. scene and music may be null. fromMs > 0 starts
    /// at that show time (see start). True when the scene played to its end,
    /// false when a quit request ended it.
    bool run(RenderWindow& window, Scene* scene, Music* music, std::uint32_t fromMs = 0);

    /// run() a pass at a time, for a loop the system drives (a browser's
    /// animation frames): begin() starts the show and counts time from the
    /// clock, each pass() looks at the clock once, as one turn of run()'s
    /// loop. run() is begin() and passes until Quit or Ended, then finish().
    void begin(RenderWindow& window, Scene* scene, Music* music, std::uint32_t fromMs = 0);
    enum class Pass {
        Busy,   // ran, drew, prepared or took an event: look again at once
        Idle,   // nothing to do until the next tick or event (mayWait false)
        Quit,   // a quit request: finish() ends the show
        Ended,  // the scene has played to its end: finish() ends the show
    };
    /// One look at the clock: the due ticks, then one event or at most one
    /// picture and the next tick's work ahead. With nothing to do, mayWait
    /// waits for the next tick or an event (the pass is then Busy); without
    /// it the pass is Idle and the caller returns to its system.
    Pass pass(RenderWindow& window, bool mayWait = true);

    /// The start of run(): sets the camera root, starts the music, begins the
    /// scene and counts time from now (milliseconds). A capture drives the
    /// show with start(), catchUp() and finish() on a clock of its own.
    /// fromMs > 0 first runs, silently, every tick due by show time fromMs,
    /// then starts the music that far into the song; now is then show time
    /// fromMs.
    void start(RenderWindow& window, Scene* scene, Music* music, std::uint32_t now,
               std::uint32_t fromMs = 0);
    /// The end of run(): ends the scene and stops the music; smooth, the
    /// process's pictures are stepped again (base/frame_blend.h).
    void finish();
    /// True while the scene has ticks to play.
    bool playing() const;

    /// One tick: the scene's tick() unless it has finished; told to the
    /// policy. Smooth, first a new blend tick with the camera kept.
    virtual void step();

    /// The scene's prepareTick() while it plays, when the policy asks for it
    /// (once a tick, when no picture is due or, canDraw false, none can be
    /// drawn): in idle time the work of the next tick that can be done ahead.
    /// True when it called it now.
    bool prepareNextTick(bool canDraw = true);
    /// Smooth: the scene's preparePicture(alpha) for the next picture, at α
    /// = alpha, when the policy asks for it (once a picture, after the next
    /// tick's work, while pictures can be drawn). True when it called it now.
    bool preparePicture(float alpha, bool canDraw = true);

    /// Runs every tick due at time now (milliseconds); wrap-safe. Returns the
    /// number of steps run (0 while the next tick is not yet due).
    std::uint32_t catchUp(std::uint32_t now);

    /// Milliseconds from now until the next tick is due, 1 .. interval, for a
    /// now that catchUp has caught up with; wrap-safe.
    std::uint32_t untilNextTick(std::uint32_t now) const;

    /// A burst of at least this many ticks (a stall: the process stopped, a
    /// suspended machine) starts the music again at the show's time, so that
    /// sound and pictures stay together for the rest of the show.
    static constexpr std::uint32_t kStallTicks = 10;

    /// Show time in milliseconds at clock time now: the ticks run so far
    /// (with those --from ran) plus the time since the last.
    std::uint32_t showTime(std::uint32_t now) const {
        return ticksRun * interval + (now - lastTime);
    }
    /// The α of a picture drawn at clock time now (base/frame_blend.h): the
    /// time since the last tick in ticks, 0 ≤ α < 1 once caught up.
    float blendAt(std::uint32_t now) const {
        return static_cast<float>(now - lastTime) / static_cast<float>(interval);
    }

    std::uint32_t interval = kTickMs;  // milliseconds
    std::uint32_t lastTime = 0;        // milliseconds up to which ticks have run
    std::uint32_t ticksRun = 0;        // steps since start(), the silent ones of --from too
    Scene* scene = nullptr;            // not owned
    Music* music = nullptr;            // not owned
    FramePolicy policy;                // when to draw and prepare; reset by start()
    bool smooth = false;               // --smooth: read by start()
    DisplayRefresh refresh;            // the display's, for a smooth run()

  private:
    /// After a stall: the music again from the show's time at clock time now.
    void resyncMusic(std::uint32_t now);
    /// Milliseconds run() may wait at clock time now: until the next tick,
    /// or the next refresh when a smooth window can draw.
    std::uint32_t waitAt(std::uint32_t now, bool canDraw) const;
    /// True when clock time at lies at or after the last tick and before the next.
    bool beforeNextTick(std::uint32_t at) const { return at - lastTime < interval; }
    /// The α of a smooth picture drawn at clock time now: that of the refresh
    /// it is for where one is due and no tick ran since, else of now.
    float pictureAlpha(std::uint32_t now, bool refreshDue) const;

    Camera* camera = nullptr;  // the window's, set by start()
    RefreshPacer pacer;        // smooth run(): when the next picture is due

    Clock* clock;
    EventSource* events;
    bool musicJustRestarted = false;  // by the last pass, after a stall
};

}  // namespace demo
