#include "shell/tick_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "scenes/scene.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::CountingScene;
using testing::CountingWindow;
using testing::ManualClock;
using testing::RecordingMusic;
using testing::ScriptedEvents;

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

// Runs a whole show on a clock that moves `msPerRead` at every reading;
// waits return at once unless spendWaits() lets them pass on the clock.
struct RunFixture {
    explicit RunFixture(std::uint32_t length, std::uint32_t msPerRead = 5) : scene(length) {
        clock.onRead = [msPerRead](ManualClock& c) { c.now += msPerRead; };
        scene.onTick = [this] { tickTimes.push_back(clock.now); };
        window.onDraw = [this] {
            ticksAtFrame.push_back(scene.ticks);
            return false;
        };
    }
    /// Every wait lasts its whole timeout on the clock; each one must end just
    /// when the next tick is due.
    void spendWaits() {
        events.onWait = [this](ScriptedEvents&, std::uint32_t timeout) {
            EXPECT_EQ(clock.now + timeout - driver.lastTime, kTickMs);
            clock.now += timeout;
        };
    }
    bool run(std::uint32_t fromMs = 0) { return driver.run(window, &scene, &music, fromMs); }
    CountingScene scene;
    ManualClock clock;
    ScriptedEvents events;
    CountingWindow window;
    RecordingMusic music;
    TickDriver driver{&clock, &events};
    std::vector<std::uint32_t> tickTimes;     // clock at every tick
    std::vector<std::uint32_t> ticksAtFrame;  // ticks run when each frame was drawn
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

// --from: the show is ticked silently up to the start time before the clock
// is read, the music starts as far into the song, and the ticks then keep
// the same phase as from the beginning: tick n still falls at n · 49 ms of
// show time.
TEST(TickDriverRun, FromAShowTimeTicksSilentlyUpToItThenPlaysOnFromThere) {
    struct Case {
        std::uint32_t fromMs;
        std::uint32_t silentTicks;
    };
    for (const Case c : {Case{0, 0}, Case{48, 0}, Case{49, 1}, Case{1000, 20}, Case{65807, 1343}}) {
        SCOPED_TRACE(c.fromMs);
        RunFixture f(1400, 1);
        std::uint32_t ticksAtPlay = 0;
        std::uint32_t readsAtPlay = 0;
        f.music.onPlay = [&] {
            ticksAtPlay = f.scene.ticks;
            readsAtPlay = static_cast<std::uint32_t>(f.clock.reads);
        };
        std::uint32_t ticksAtFirstFrame = 0;
        f.window.onDraw = [&] {
            if (f.window.frames == 1) ticksAtFirstFrame = f.scene.ticks;
            return false;
        };
        EXPECT_TRUE(f.run(c.fromMs));
        EXPECT_EQ(f.scene.begins, 1);
        EXPECT_EQ(ticksAtPlay, c.silentTicks);
        EXPECT_EQ(readsAtPlay, 0u) << "the clock is read only once the show is ticked up";
        EXPECT_EQ(f.music.playedFromMs, c.fromMs);
        // The first frame shows the show at the start time (or one tick on,
        // when the next tick falls due at once).
        EXPECT_GE(ticksAtFirstFrame, c.silentTicks);
        EXPECT_LE(ticksAtFirstFrame, c.silentTicks + 1);
        // The first clock reading (1 ms) is show time fromMs; the clock moves
        // 1 ms a reading, so the next tick runs at the reading where show
        // time reaches its multiple of 49 ms.
        ASSERT_GT(f.tickTimes.size(), c.silentTicks);
        const std::uint32_t nextTickShowMs = (c.silentTicks + 1) * 49;
        EXPECT_EQ(f.tickTimes[c.silentTicks], 1 + (nextTickShowMs - c.fromMs));
    }
}

// A stall (the process stopped, a suspended machine) runs the ticks it missed
// in one burst; from 10 ticks on the music starts again at the show's time,
// and the ticks keep their times, however long starting it took, so the show
// still ends on time. Shorter bursts leave the music alone.
TEST(TickDriverRun, AStallOfTenTicksOrMoreStartsTheMusicAgainAtTheShowsTime) {
    struct Case {
        std::uint32_t stallMs;
        bool resync;
    };
    for (const Case c : {Case{9 * 49 - 10, false}, Case{10 * 49, true}, Case{10000, true}}) {
        SCOPED_TRACE(c.stallMs);
        RunFixture f(400, 1);
        bool stalled = false;
        std::uint32_t startMs = 0;  // clock time of show time 0
        f.clock.onRead = [&](ManualClock& clock) {
            clock.now += 1;
            if (!stalled && f.scene.ticks == 100) {
                stalled = true;
                clock.now += c.stallMs;
            }
        };
        std::uint32_t clockAtPlay = 0;
        f.music.onPlay = [&] {
            clockAtPlay = f.clock.now;
            // What starting the music again costs: on a slow machine more
            // than a stall's worth of ticks, which must not start it again.
            f.clock.now += 600;
        };
        EXPECT_TRUE(f.run());
        EXPECT_EQ(f.scene.ticks, 400u);
        // The clock moves 1 ms a reading: a tick on time runs at its very reading.
        startMs = f.tickTimes[0] - 49;
        for (std::uint32_t n = 1; n <= 100; ++n)
            ASSERT_EQ(f.tickTimes[n - 1], startMs + n * 49) << "tick " << n << " on time";
        EXPECT_EQ(f.tickTimes[399], startMs + 400 * 49) << "the last tick on time";
        if (!c.resync) {
            EXPECT_EQ(f.music.calls, (std::vector<const char*>{"play", "stop"}));
            continue;
        }
        ASSERT_EQ(f.music.calls, (std::vector<const char*>{"play", "stop", "play", "stop"}));
        EXPECT_EQ(f.music.playedFromMs, clockAtPlay - startMs) << "the show's time at the call";
        EXPECT_GE(f.music.playedFromMs, 100u * 49 + c.stallMs);
    }
}

TEST(TickDriverRun, TellsWhetherTheShowEndedByItselfOrWasQuit) {
    RunFixture played(10);
    EXPECT_TRUE(played.run());
    RunFixture quit(10);
    quit.events.push(WindowEvent::Kind::Quit);
    EXPECT_FALSE(quit.run());
    EXPECT_EQ(quit.scene.ends, 1);
    EXPECT_EQ(quit.music.calls, (std::vector<const char*>{"play", "stop"}));
}

TEST(TickDriverRun, ShowLastsItsTicksInClockTime) {
    RunFixture f(100, 3);
    f.run();
    ASSERT_EQ(f.tickTimes.size(), 100u);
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

// The picture changes only at a tick: the loop draws it once after each tick
// (or burst of ticks) and sleeps until the next one is due, instead of
// drawing the same picture again and again. The clock moves 1 ms at every
// reading, so a loop that spins reads it about 49 times a tick.
TEST(TickDriverRun, DrawsOneFrameAfterEachTickOrBurstAndWaitsForTheNextTick) {
    struct Case {
        const char* name;
        std::uint32_t stallAfter;  // ticks before a 1 s stall; 0: none
        std::vector<std::uint32_t> ticksAtFrame;
    };
    std::vector<std::uint32_t> steady(41);
    std::iota(steady.begin(), steady.end(), 0u);
    std::vector<std::uint32_t> stalled(steady.begin(), steady.begin() + 11);
    for (std::uint32_t t = 30; t <= 40; ++t) stalled.push_back(t);  // 20 ticks in one burst
    const Case cases[] = {{"steady", 0, steady}, {"stall after tick 10", 10, stalled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f(40, 1);
        f.spendWaits();
        bool stalledYet = false;
        f.clock.onRead = [&](ManualClock& clock) {
            clock.now += 1;
            if (c.stallAfter != 0 && !stalledYet && f.scene.ticks == c.stallAfter &&
                f.window.frames == static_cast<int>(c.stallAfter) + 1) {
                clock.now += 1000;
                stalledYet = true;
            }
        };
        f.run();
        EXPECT_EQ(f.ticksAtFrame, c.ticksAtFrame) << "the first frame, then one after each burst";
        // A reading for each tick, after its picture and after its work ahead.
        EXPECT_LE(f.clock.reads, 3 * 40 + 2) << "the loop spun instead of waiting";
        ASSERT_EQ(f.tickTimes.size(), 40u);
        // Started at the reading of 1 ms; each tick at the first reading once due.
        for (std::uint32_t t = 1; t <= 40 && c.stallAfter == 0; ++t)
            EXPECT_EQ(f.tickTimes[t - 1], 1 + 49 * t + 1) << "tick " << t;
    }
}

// In the idle time after a picture, before it waits, the loop lets the scene
// do its next tick's work once: after every tick or burst, also while
// nothing can be drawn; the clock is read again before the wait, which
// still ends when the next tick is due.
TEST(TickDriverRun, PreparesTheNextTickOnceAfterEachPictureThenWaits) {
    struct Case {
        const char* name;
        bool minimised;
        std::string firstTicks;  // what happens up to the third tick
    };
    const Case cases[] = {
        {"shown", false, "draw prepare wait tick draw prepare wait tick draw prepare wait tick"},
        {"minimised", true, "prepare wait tick prepare wait tick prepare wait tick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f(20, 1);
        f.spendWaits();
        if (c.minimised) f.events.push(WindowEvent::Kind::Minimised);
        std::vector<std::string> log;
        f.scene.onTick = [&] { log.push_back("tick"); };
        f.scene.onPrepare = [&] { log.push_back("prepare"); };
        f.window.onDraw = [&] {
            log.push_back("draw");
            return false;
        };
        const auto timeout = f.events.onWait;
        f.events.onWait = [&](ScriptedEvents& events, std::uint32_t ms) {
            log.push_back("wait");
            timeout(events, ms);
        };
        f.run();
        std::string first;
        for (std::size_t i = 0; i < log.size() && first.size() < c.firstTicks.size(); ++i)
            first += (first.empty() ? "" : " ") + log[i];
        EXPECT_EQ(first, c.firstTicks);
        EXPECT_EQ(f.scene.prepares, 20) << "once before each tick, none after the last";
        EXPECT_EQ(f.scene.ticks, 20u);
    }
}

// A burst runs its ticks back to back, then one picture and one preparation.
TEST(TickDriverRun, ABurstIsPreparedOnceAfterItsPicture) {
    RunFixture f(30, 1);
    f.spendWaits();
    bool stalled = false;
    f.clock.onRead = [&](ManualClock& clock) {
        clock.now += 1;
        if (!stalled && f.scene.ticks == 5 && f.scene.prepares == 6) {
            clock.now += 1000;  // a stall of 20 ticks
            stalled = true;
        }
    };
    std::vector<std::uint32_t> ticksAtPrepare;
    f.scene.onPrepare = [&] { ticksAtPrepare.push_back(f.scene.ticks); };
    f.run();
    ASSERT_TRUE(stalled);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t t = 0; t <= 5; ++t) expected.push_back(t);
    for (std::uint32_t t = 25; t < 30; ++t) expected.push_back(t);
    EXPECT_EQ(ticksAtPrepare, expected);
}

// A frame that changed the GL values it leaves for the next (the current
// normal, say) is drawn once more: drawn again from what it leaves itself,
// the same state can give another picture, and that is the one to show.
TEST(TickDriverRun, AFrameThatChangedWhatItLeavesIsDrawnOnceMore) {
    RunFixture f(10, 1);
    f.spendWaits();
    std::vector<std::uint32_t> drawn;
    f.window.onDraw = [&] {
        drawn.push_back(f.scene.ticks);
        // The first frame after each tick changes what it leaves, the second not.
        return drawn.size() < 2 || drawn[drawn.size() - 2] != f.scene.ticks;
    };
    f.run();
    std::vector<std::uint32_t> expected;
    for (std::uint32_t t = 0; t <= 10; ++t) expected.insert(expected.end(), {t, t});
    expected.pop_back();  // the show ends after the last tick's first frame
    EXPECT_EQ(drawn, expected);
    EXPECT_LE(f.clock.reads, 4 * 10 + 3) << "no spinning for it";
}

// While nothing can be drawn (window minimised or unmapped, no display) the
// loop sleeps from tick to tick; the ticks come at the same times as ever.
TEST(TickDriverRun, NothingToDrawWaitsFromTickToTickAndKeepsTheTicksOnTime) {
    struct Case {
        const char* name;
        bool minimised;
        bool withWindow;  // false: a window without display or context
    };
    const Case cases[] = {{"minimised", true, true}, {"no display", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f(40, 1);
        f.spendWaits();
        if (c.minimised) f.events.push(WindowEvent::Kind::Minimised);
        RenderWindow unseen(nullptr, 800, 600, 32, false, "demo", Color4{});
        if (c.withWindow)
            f.run();
        else
            f.driver.run(unseen, &f.scene, &f.music);
        EXPECT_EQ(f.scene.ticks, 40u);
        EXPECT_EQ(f.window.frames, 0);
        EXPECT_LE(f.clock.reads, 3 * 40 + 3) << "the loop spun instead of waiting";
        EXPECT_GE(f.events.timeouts.size(), 39u);
        ASSERT_EQ(f.tickTimes.size(), 40u);
        const std::uint32_t start = f.tickTimes[0] - 49;
        for (std::uint32_t t = 1; t <= 40; ++t)
            EXPECT_EQ(f.tickTimes[t - 1] - start, 49 * t) << "tick " << t;
    }
}

// An event that comes while the loop waits is taken at once. What can change
// the picture on screen draws it again without a tick; the rest does not.
TEST(TickDriverRun, EventsDuringAWaitAreTakenAtOnceAndRedrawWhatTheyMayHaveSpoilt) {
    using Kind = WindowEvent::Kind;
    struct Case {
        Kind kind;
        int framesAtTick5;  // frames drawn while five ticks had run
    };
    const Case cases[] = {
        {Kind::Resized, 2}, {Kind::Exposed, 2}, {Kind::Restored, 2}, {Kind::Other, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RunFixture f(10, 1);
        bool sent = false;
        f.events.onWait = [&](ScriptedEvents& e, std::uint32_t timeout) {
            if (f.scene.ticks == 5 && !sent) {
                sent = true;
                e.push(c.kind, 640, 480);
                f.clock.now += 10;  // comes 10 ms into the wait
                return;
            }
            f.clock.now += timeout;
        };
        f.run();
        EXPECT_EQ(std::count(f.ticksAtFrame.begin(), f.ticksAtFrame.end(), 5u), c.framesAtTick5);
        EXPECT_EQ(f.scene.ticks, 10u);
        ASSERT_EQ(f.tickTimes.size(), 10u);
        EXPECT_EQ(f.tickTimes[5] - f.tickTimes[4], 49u) << "the next tick on time all the same";
    }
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

// A browser's loop: passes that never wait; when one is idle the system
// comes back when the next tick is due (the clock moves only then).
TickDriver::Pass playByPasses(RunFixture& f, std::vector<TickDriver::Pass>& seen) {
    f.driver.begin(f.window, &f.scene, &f.music);
    for (int i = 0; i < 100000; ++i) {
        const TickDriver::Pass result = f.driver.pass(f.window, false);
        seen.push_back(result);
        if (result == TickDriver::Pass::Idle) {
            EXPECT_FALSE(f.driver.policy.drawNow()) << "idle with a picture due";
            f.clock.now += f.driver.untilNextTick(f.clock.now);
        }
        if (result == TickDriver::Pass::Quit || result == TickDriver::Pass::Ended) {
            f.driver.finish();
            return result;
        }
    }
    ADD_FAILURE() << "the passes never ended";
    return TickDriver::Pass::Busy;
}

TEST(TickDriverPass, PassesThatNeverWaitPlayTheShowAsRunDoes) {
    // Every other picture leaves other carried values: a second picture is due.
    RunFixture blocking(40, 0);
    RunFixture stepped(40, 0);
    for (RunFixture* f : {&blocking, &stepped}) {
        f->window.onDraw = [f] {
            f->ticksAtFrame.push_back(f->scene.ticks);
            return f->ticksAtFrame.size() % 2 == 1;
        };
    }
    blocking.spendWaits();
    EXPECT_TRUE(blocking.run());
    std::vector<TickDriver::Pass> seen;
    EXPECT_EQ(playByPasses(stepped, seen), TickDriver::Pass::Ended);
    EXPECT_EQ(stepped.tickTimes, blocking.tickTimes);
    EXPECT_EQ(stepped.ticksAtFrame, blocking.ticksAtFrame);
    EXPECT_EQ(stepped.scene.prepares, blocking.scene.prepares);
    EXPECT_EQ(stepped.music.calls, blocking.music.calls);
    EXPECT_EQ(stepped.scene.ends, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), TickDriver::Pass::Idle), 40);
}

TEST(TickDriverPass, AQuitRequestEndsThePassesAndResizeAsksForAPicture) {
    RunFixture f(1000, 0);
    // The resize comes after tick 5's picture, while its work ahead is done.
    f.scene.onPrepare = [&f] {
        if (f.scene.ticks == 5) f.events.push(WindowEvent::Kind::Resized, 640, 480);
    };
    f.scene.onTick = [&f] {
        if (f.scene.ticks == 9) f.events.push(WindowEvent::Kind::Quit);
    };
    std::vector<TickDriver::Pass> seen;
    EXPECT_EQ(playByPasses(f, seen), TickDriver::Pass::Quit);
    EXPECT_EQ(f.scene.ticks, 9u);
    EXPECT_EQ(f.scene.ends, 1);
    // One picture a tick up to the quit, and one more for the resize.
    EXPECT_EQ(f.window.frames, 1 + 8 + 1);
}

}  // namespace
}  // namespace demo
