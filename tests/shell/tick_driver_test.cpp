#include "shell/tick_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/scene.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::CountingWindow;
using testing::ManualClock;
using testing::RecordingMusic;
using testing::ScriptedEvents;

// Finishes after `length` ticks; counts everything it is asked.
class CountingScene : public Scene {
  public:
    explicit CountingScene(std::uint32_t length) : length(length) {}
    void tick() override { ++ticks; }
    void begin() override { ++begins; }
    void end() override { ++ends; }
    bool isFinished() override { return ticks >= length; }
    std::uint32_t length;
    std::uint32_t ticks = 0;
    int begins = 0;
    int ends = 0;
};

TEST(TickDriverCatchUp, OneSecondStallRunsTwentyStepsAndCarriesTwentyMilliseconds) {
    CountingScene scene(1000);
    TickDriver driver(nullptr, nullptr);
    driver.scene = &scene;
    driver.lastTime = 5000;
    driver.catchUp(6000);
    EXPECT_EQ(scene.ticks, 20u);
    EXPECT_EQ(6000u - driver.lastTime, 20u);
}

TEST(TickDriverCatchUp, StepsDueLessThanOneIntervalRunNothing) {
    CountingScene scene(1000);
    TickDriver driver(nullptr, nullptr);
    driver.scene = &scene;
    driver.lastTime = 100;
    driver.catchUp(148);
    EXPECT_EQ(scene.ticks, 0u);
    driver.catchUp(149);
    EXPECT_EQ(scene.ticks, 1u);
    EXPECT_EQ(driver.lastTime, 149u);
}

TEST(TickDriverCatchUp, SceneFinishingInsideABurstIgnoresTheRestButTimeAdvances) {
    CountingScene scene(3);
    TickDriver driver(nullptr, nullptr);
    driver.scene = &scene;
    driver.lastTime = 0;
    driver.catchUp(49 * 10);
    EXPECT_EQ(scene.ticks, 3u);
    EXPECT_EQ(driver.lastTime, 49u * 10);
}

TEST(TickDriverCatchUp, ClockWrappingPast32BitsKeepsTickingEvenly) {
    CountingScene scene(1000);
    TickDriver driver(nullptr, nullptr);
    driver.scene = &scene;
    const std::uint32_t start = 0xFFFFFFFFu - 100;
    driver.lastTime = start;
    std::vector<std::uint32_t> ticksAfter;
    for (std::uint32_t ms = 1; ms <= 49 * 6; ++ms) {
        driver.catchUp(start + ms);  // wraps after 101 ms
        ticksAfter.push_back(scene.ticks);
    }
    for (std::uint32_t ms = 1; ms <= 49 * 6; ++ms)
        EXPECT_EQ(ticksAfter[ms - 1], ms / 49) << "at " << ms << " ms";
}

// Runs a whole show on a clock that moves `msPerRead` at every reading.
struct RunFixture {
    explicit RunFixture(std::uint32_t length, std::uint32_t msPerRead = 5) : scene(length) {
        clock.onRead = [msPerRead](ManualClock& c) { c.now += msPerRead; };
    }
    void run() {
        TickDriver driver(&clock, &events);
        driver.run(window, &scene, &music);
    }
    CountingScene scene;
    ManualClock clock;
    ScriptedEvents events;
    CountingWindow window;
    RecordingMusic music;
};

TEST(TickDriverRun, PlaysTheSceneToItsEndThenEndsItAndStopsTheMusic) {
    RunFixture f(30);
    f.run();
    EXPECT_EQ(f.scene.begins, 1);
    EXPECT_EQ(f.scene.ticks, 30u);
    EXPECT_EQ(f.scene.ends, 1);
    EXPECT_EQ(f.music.calls, (std::vector<const char*>{"play", "stop"}));
    EXPECT_EQ(f.window.camera.root, &f.scene);
    EXPECT_GT(f.window.frames, 0);
}

TEST(TickDriverRun, ShowLastsItsTicksInClockTime) {
    RunFixture f(100, 3);
    f.run();
    // Started at the first reading; finished at the reading that ran tick 100.
    EXPECT_GE(f.clock.now, 100u * 49);
    EXPECT_LT(f.clock.now, 100u * 49 + 2 * 3 + 3);
}

TEST(TickDriverRun, QuitEndsTheShowAtOnce) {
    RunFixture f(1000);
    f.clock.onRead = [](ManualClock& c) { c.now += 10; };
    f.events.onPoll = [&f](ScriptedEvents& e) {
        if (f.scene.ticks == 7 && e.queue.empty()) e.push(WindowEvent::Kind::Quit);
    };
    f.run();
    EXPECT_EQ(f.scene.ticks, 7u);
    EXPECT_EQ(f.scene.ends, 1);
    EXPECT_EQ(f.music.calls, (std::vector<const char*>{"play", "stop"}));
}

TEST(TickDriverRun, MinimisedWindowDrawsNoFramesButTicksGoOn) {
    RunFixture f(40);
    f.events.push(WindowEvent::Kind::Minimised);
    f.run();
    EXPECT_EQ(f.scene.ticks, 40u);
    EXPECT_EQ(f.window.frames, 0);
    EXPECT_FALSE(f.window.active);
}

TEST(TickDriverRun, RestoredWindowDrawsAgain) {
    RunFixture f(40);
    f.events.push(WindowEvent::Kind::Minimised);
    f.events.onPoll = [&f](ScriptedEvents& e) {
        if (f.scene.ticks == 20 && !f.window.active && e.queue.empty())
            e.push(WindowEvent::Kind::Restored);
    };
    f.run();
    EXPECT_TRUE(f.window.active);
    EXPECT_GT(f.window.frames, 0);
}

TEST(TickDriverRun, PendingEventsSkipFramesButTicksStillRun) {
    RunFixture f(25);
    // An event waits at every pass: no frame is ever drawn.
    f.events.onPoll = [](ScriptedEvents& e) {
        if (e.queue.empty()) e.push(WindowEvent::Kind::Other);
    };
    f.run();
    EXPECT_EQ(f.scene.ticks, 25u);
    EXPECT_EQ(f.window.frames, 0);
}

TEST(TickDriverRun, EmptyShowEndsAtOnceCleanly) {
    RunFixture f(0);
    f.run();
    EXPECT_EQ(f.scene.ticks, 0u);
    EXPECT_EQ(f.window.frames, 0);
    EXPECT_EQ(f.scene.ends, 1);
    EXPECT_EQ(f.music.calls, (std::vector<const char*>{"play", "stop"}));
}

}  // namespace
}  // namespace demo
