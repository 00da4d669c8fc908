// Window events during the show, through SDL's own event queue: while the
// window is minimised no frame is drawn but the show and the music go on;
// restored, it draws again; Escape ends it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "shell/show.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/window_show.h"

namespace demo {
namespace {

using namespace demo::testing;

void pushWindowEvent(Uint8 what) {
    // SDL_PushEvent copies the event into the queue, so a local is enough; zero-initialising
    // leaves every other field, windowID included, at 0.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

int peak(const std::vector<std::int16_t>& samples) {
    int p = 0;
    // Widening to int before std::abs lets -32768 give 32768, which int16_t cannot hold. No
    // samples give 0.
    for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

class WindowEvents : public GlTest {};

TEST_F(WindowEvents, MinimisedDrawsNothingWhileShowAndMusicGoOnAndEscapeEndsIt) {
    constexpr std::size_t kMinimise = 20, kRestore = 60, kEscape = 90;  // ticks
    // The show must not run out by itself before Escape is queued at tick 90.
    if (showTicks() < kEscape + 10)
        GTEST_SKIP() << "the running order holds " << showTicks() << " ticks";
    SdlPlatform& sdl = gl().platform();
    WindowEvent drained;
    // SDL's queue is shared by the whole process, so leftover events are emptied before the show
    // can poll them.
    while (sdl.poll(drained)) {
    }
    WindowShow show(&sdl);
    int swapsAtMinimise = 0, swapsAtRestore = 0, loudestWhileMinimised = 0;
    bool runningWhileMinimised = true;
    // The count of recorded steps serves as the clock, so each event is queued at a fixed tick,
    // not at a wall-clock time.
    show.driver.onStep = [&](RecordingDriver& d) {
        const std::size_t tick = d.steps.size();
        if (tick == kMinimise) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        } else if (tick == kMinimise + 1) {
            // Read one tick after the push, since the event takes effect only once it is polled.
            swapsAtMinimise = gl().swaps();
        } else if (tick > kMinimise + 1 && tick < kRestore) {
            runningWhileMinimised &= show.audio.running;
            // Keeps the loudest peak over ticks 22 to 59, so a quiet passage alone does not fail
            // the test.
            loudestWhileMinimised = std::max(loudestWhileMinimised, peak(show.audio.pull(441)));
        } else if (tick == kRestore) {
            swapsAtRestore = gl().swaps();
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        } else if (tick == kEscape) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    };
    const int swapsBefore = gl().swaps();
    show.run();
    EXPECT_GT(swapsAtMinimise, swapsBefore) << "frames before minimising";
    EXPECT_EQ(swapsAtRestore, swapsAtMinimise) << "no frame while minimised";
    // 90 - 60 - 1 = 29 frames.
    EXPECT_EQ(gl().swaps() - swapsAtRestore, static_cast<int>(kEscape - kRestore) - 1)
        << "one frame a tick once restored, but for the pass that took the event";
    EXPECT_TRUE(runningWhileMinimised);
    EXPECT_GT(loudestWhileMinimised, 1000) << "the music is heard while minimised";
    EXPECT_EQ(show.driver.steps.size(), kEscape + 1)
        << "a tick every 49 ms throughout, none after Escape";
    EXPECT_EQ(show.audio.stops, 1);
    EXPECT_FALSE(show.audio.running);
}

}  // namespace
}  // namespace demo
