// The demo's loop in a smooth show: a picture at every display refresh, each
// with the α of its time since the last tick, sleeping between them; the
// ticks on time whatever the pictures cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/frame_blend.h"
#include "scenes/scene.h"
#include "shell/tick_driver.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::CountingScene;
using testing::CountingWindow;
using testing::ManualClock;
using testing::ScriptedEvents;

// A smooth run on a clock that moves 1 ms at every reading and drawMs at
// every picture; every wait lasts its whole timeout.
struct SmoothRun {
    struct Picture {
        std::uint32_t at;     // clock when it was drawn
        std::uint32_t ticks;  // ticks run by then
        float alpha;          // its blend
    };

    SmoothRun(std::uint32_t length, const DisplayRefresh& refresh, std::uint32_t drawMs)
        : scene(length) {
        clock.onRead = [](ManualClock& c) { c.now += 1; };
        window.onDraw = [this, drawMs] {
            pictures.push_back({clock.now, scene.ticks, currentBlend().alpha});
            log.push_back({false, pictures.back()});
            clock.now += drawMs;
            return false;
        };
        events.onWait = [this](ScriptedEvents&, std::uint32_t timeout) {
            // Never past the next tick.
            EXPECT_LE(clock.now + timeout - driver.lastTime, kTickMs);
            timeouts.push_back(timeout);
            clock.now += timeout;
        };
        scene.onPreparePicture = [this](float alpha) {
            log.push_back({true, {clock.now, scene.ticks, alpha}});
        };
        driver.smooth = true;
        driver.refresh = refresh;
    }
    ~SmoothRun() { startBlending(false); }

    void run() {
        const std::uint32_t started = clock.now;
        EXPECT_TRUE(driver.run(window, &scene, nullptr));
        elapsed = clock.now - started;
    }

    CountingScene scene;
    ManualClock clock;
    ScriptedEvents events;
    CountingWindow window;
    TickDriver driver{&clock, &events};
    std::vector<Picture> pictures;
    struct Entry {
        bool ahead;       // a picture made ahead; else one drawn
        Picture picture;  // its time, ticks and α
    };
    std::vector<Entry> log;  // pictures drawn and made ahead, in order
    std::vector<std::uint32_t> timeouts;
    std::uint32_t elapsed = 0;  // ms the run took on the clock
};

TEST(SmoothTickDriver, DrawsAPictureAtEveryRefreshWithTheAlphaOfItsTime) {
    struct Case {
        const char* name;
        DisplayRefresh refresh;
        double perSecond;  // pictures expected
    };
    const Case cases[] = {
        {"60 Hz", {60, false}, 60},
        {"75 Hz", {75, false}, 75},
        {"the display does not say: 60 Hz", {0, false}, 60},
        {"a tick's rate, 20 Hz", {20, false}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmoothRun run(41, c.refresh, 0);  // two seconds of show
        run.run();
        EXPECT_EQ(run.scene.ticks, 41u);
        const double seconds = run.elapsed / 1000.0;
        EXPECT_NEAR(run.pictures.size() / seconds, c.perSecond, c.perSecond * 0.03 + 0.5);
        // Each picture's α is its time since the last tick; pictures of one
        // tick follow each other by a refresh.
        for (std::size_t i = 0; i < run.pictures.size(); ++i) {
            const SmoothRun::Picture& p = run.pictures[i];
            ASSERT_GE(p.alpha, 0.0f);
            ASSERT_LT(p.alpha, 1.0f);
            if (i == 0 || run.pictures[i - 1].ticks != p.ticks) continue;
            const double hz = c.refresh.hz > 0 ? c.refresh.hz : 60;
            // Within the 2 ms a reading of the test's clock and its rounding take.
            EXPECT_NEAR(p.alpha - run.pictures[i - 1].alpha, 1000.0 / hz / kTickMs, 2.0 / kTickMs)
                << "picture " << i;
        }
        EXPECT_GE(run.scene.prepares, 40) << "the next tick's work ahead, once a tick";
        // A picture made ahead is the next one drawn, at its α, where no tick
        // came between; most pictures are made ahead.
        std::size_t matched = 0;
        for (std::size_t i = 0; i + 1 < run.log.size(); ++i) {
            const SmoothRun::Entry& ahead = run.log[i];
            const SmoothRun::Entry& next = run.log[i + 1];
            if (!ahead.ahead) continue;
            EXPECT_FALSE(next.ahead) << "made ahead twice";
            if (next.picture.ticks != ahead.picture.ticks) continue;
            EXPECT_EQ(next.picture.alpha, ahead.picture.alpha) << "entry " << i;
            ++matched;
        }
        const double perTick = c.perSecond * kTickMs / 1000.0;  // pictures a tick
        EXPECT_GE(matched, run.pictures.size() * (perTick - 1.5) / perTick)
            << "all but the first picture after a tick made ahead";
    }
}

// A picture that takes longer than a refresh: the loop simply draws less
// often, and the ticks still all run, at their time.
TEST(SmoothTickDriver, APictureSlowerThanARefreshDrawsLessOftenAndTheTicksKeepTheirTime) {
    constexpr std::uint32_t kDrawMs = 30;
    SmoothRun run(41, {60, false}, kDrawMs);
    const std::uint32_t start = run.clock.now + 1;  // the run's first reading
    std::vector<std::uint32_t> tickTimes;
    run.scene.onTick = [&] { tickTimes.push_back(run.clock.now); };
    run.run();
    EXPECT_EQ(run.scene.ticks, 41u);
    const double perSecond = run.pictures.size() / (run.elapsed / 1000.0);
    EXPECT_LT(perSecond, 34.0);
    EXPECT_GT(perSecond, 25.0);
    // Each tick at its time, or as soon as the picture being drawn then is done.
    ASSERT_EQ(tickTimes.size(), 41u);
    for (std::uint32_t t = 1; t <= 41; ++t) {
        EXPECT_GE(tickTimes[t - 1], start + kTickMs * t) << "tick " << t;
        EXPECT_LE(tickTimes[t - 1], start + kTickMs * t + kDrawMs + 2) << "tick " << t;
    }
}

// Where the swap waits for the refresh, the swap paces the pictures: drawn
// back to back, one a refresh, with no wait of the loop's own between them.
TEST(SmoothTickDriver, WhereTheSwapWaitsForTheRefreshItPacesThePictures) {
    SmoothRun run(41, {60, true}, 16);  // drawing and the swap's wait: a refresh
    run.run();
    const double perSecond = run.pictures.size() / (run.elapsed / 1000.0);
    EXPECT_NEAR(perSecond, 60.0, 3.0);
    EXPECT_EQ(run.scene.ticks, 41u);
}

// Minimised, nothing is drawn and nothing wakes the loop but the ticks.
TEST(SmoothTickDriver, MinimisedItDrawsNothingAndWaitsFromTickToTick) {
    SmoothRun run(20, {60, false}, 0);
    run.events.push(WindowEvent::Kind::Minimised);
    run.events.onWait = [&](ScriptedEvents&, std::uint32_t timeout) {
        EXPECT_EQ(run.clock.now + timeout - run.driver.lastTime, kTickMs);
        run.clock.now += timeout;
    };
    run.run();
    EXPECT_TRUE(run.pictures.empty());
    EXPECT_EQ(run.scene.ticks, 20u);
    EXPECT_EQ(run.scene.prepares, 20);
}

// Stepped (the default), the same loop draws once a tick, whatever the refresh.
TEST(SmoothTickDriver, SteppedItDrawsOnceATickAtAlphaOne) {
    SmoothRun run(20, {60, false}, 0);
    run.driver.smooth = false;
    run.run();
    EXPECT_EQ(run.pictures.size(), 21u) << "the first picture, then one a tick";
    for (const SmoothRun::Picture& p : run.pictures) EXPECT_EQ(p.alpha, 1.0f);
}

}  // namespace
}  // namespace demo
