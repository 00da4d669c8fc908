// Quitting at any moment: a quit request (Escape or the close box) during
// each of the show's scenes, and during a catch-up burst, ends the show at
// once with exit code 0, the music stopped and the display given back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shell/show.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_harness.h"

namespace demo {
namespace {

using namespace demo::testing;

/// What the loop had done when it took the quit request.
struct AtQuit {
    bool taken = false;
    std::size_t steps = 0;
    int readings = 0;
};

/// Watches for the quit request being handed to the driver.
void watchQuit(FakeShow& show, AtQuit& at) {
    show.events.onPoll = [&show, &at](ScriptedEvents& e) {
        if (!at.taken && !e.queue.empty() && e.queue.front().kind == WindowEvent::Kind::Quit)
            at = {true, show.driver.steps.size(), show.clock.reads};
    };
}

/// The show ended at once and cleanly after the request.
void expectEndedAtOnce(const FakeShow& show, const AtQuit& at, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(at.taken);
    EXPECT_EQ(show.driver.steps.size(), at.steps) << "no tick after the quit";
    EXPECT_EQ(show.clock.reads, at.readings) << "no pass of the loop after the quit";
    EXPECT_EQ(show.audio.starts, 1);
    EXPECT_EQ(show.audio.stops, 1) << "the music is stopped";
    EXPECT_FALSE(show.audio.running);
    // Full screen was asked for: the mode is given back and the cursor shown.
    EXPECT_EQ(show.display.calls, (std::vector<std::string>{"switchMode", "createWindow",
                                                            "destroyWindow", "showCursor"}));
}

class QuitDuringScene : public ::testing::TestWithParam<std::size_t> {};

TEST_P(QuitDuringScene, EndsTheShowAtOnce) {
    const std::size_t scene = GetParam();
    FakeShow show(Answer::Yes);
    AtQuit at;
    watchQuit(show, at);
    // Ten ticks into the scene (fade-outs last twenty) the request arrives.
    std::size_t ticksInScene = 0;
    show.driver.onStep = [&](RecordingDriver& d) {
        if (d.currentScene() == scene && ++ticksInScene == 10)
            show.events.push(WindowEvent::Kind::Quit);
    };
    const int exitCode = show.run();
    const std::size_t scenes = show.driver.scenes;
    if (scene >= scenes) GTEST_SKIP() << "the running order holds " << scenes << " scenes";
    expectEndedAtOnce(show, at, exitCode);
    EXPECT_EQ(show.driver.steps.back().scene, scene);
    EXPECT_LT(show.driver.sceneSteps(), showTicks());
}

INSTANTIATE_TEST_SUITE_P(EachOfTheElevenScenes, QuitDuringScene,
                         ::testing::Range<std::size_t>(0, 11));

TEST(QuitDuringBurst, EndsTheShowWhenTheBurstIsDone) {
    FakeShow show(Answer::Yes);
    if (showTicks() < 200) GTEST_SKIP() << "the running order holds " << showTicks() << " ticks";
    AtQuit at;
    watchQuit(show, at);
    // Half-way through the show the program stalls for five seconds; the
    // request comes in while the burst that catches up is running.
    bool stalled = false;
    show.clock.onRead = [&](ManualClock& c) {
        const bool stallNow = !stalled && show.driver.steps.size() >= showTicks() / 2;
        c.now += stallNow ? 5000 : FakeShow::kMsPerReading;
        stalled |= stallNow;
    };
    int burstReading = 0;
    show.driver.onStep = [&](RecordingDriver& d) {
        const int reading = show.clock.reads;
        if (stalled && burstReading == 0) burstReading = reading;
        if (reading == burstReading && d.steps.size() == showTicks() / 2 + 50)
            show.events.push(WindowEvent::Kind::Quit);
    };
    const int exitCode = show.run();
    expectEndedAtOnce(show, at, exitCode);
    // The burst's ticks ran back to back (102 of them), and nothing after.
    EXPECT_EQ(show.driver.longestBurst(), 102u);
    EXPECT_EQ(show.driver.steps.size(), showTicks() / 2 + 102);
    EXPECT_EQ(show.driver.steps.back().reading, burstReading);
}

// Escape, the close box and the system's quit all reach the driver as the
// one quit request; the other window events as what they mean.
TEST(QuitRequests, SdlEventsBecomeTheEventsTheShowActsOn) {
    SdlPlatform& sdl = GlContext::shared().platform();
    auto windowEvent = [](Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    };
    auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    using Kind = WindowEvent::Kind;
    struct Case {
        const char* name;
        SDL_Event event;
        Kind kind;
    };
    const Case cases[] = {
        {"Escape", key(SDLK_ESCAPE), Kind::Quit},
        {"close box", windowEvent(SDL_WINDOWEVENT_CLOSE), Kind::Quit},
        {"system quit (SIGTERM, log-out)", quit, Kind::Quit},
        {"another key", key(SDLK_SPACE), Kind::Other},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), Kind::Minimised},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), Kind::Minimised},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), Kind::Restored},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), Kind::Restored},
        {"size changed", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 3840, 2160), Kind::Resized},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), Kind::Exposed},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Kind::Other},
    };
    WindowEvent event;
    while (sdl.poll(event)) {
    }  // what the window's creation left queued
    for (const Case& c : cases) {
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // SDL ends each round of polling with a "nothing more" answer; an
        // event pushed after it comes at the next poll.
        ASSERT_TRUE(sdl.poll(event) || sdl.poll(event)) << c.name;
        EXPECT_EQ(event.kind, c.kind) << c.name;
        // A wait takes a pending event as it is, at once.
        e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const Uint32 before = SDL_GetTicks();
        ASSERT_TRUE(sdl.wait(event, 5000)) << c.name;
        EXPECT_LT(SDL_GetTicks() - before, 5000u) << c.name;
        EXPECT_EQ(event.kind, c.kind) << c.name;
    }
    // With nothing pending a wait sleeps its whole timeout, then says so.
    while (sdl.poll(event)) {
    }
    const Uint32 before = SDL_GetTicks();
    EXPECT_FALSE(sdl.wait(event, 30));
    EXPECT_GE(SDL_GetTicks() - before, 30u);
}

}  // namespace
}  // namespace demo
