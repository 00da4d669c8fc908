// The whole show against a misbehaving clock: a five-second stall in the
// middle, and the 32-bit millisecond counter wrapping mid-show.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/show.h"
#include "shell/tick_length.h"
#include "tests/support/show_harness.h"

namespace demo {
namespace {

using namespace demo::testing;

constexpr std::uint32_t kTick = kTickMs;

/// Ticks long enough for a stall or a wrap in its middle to mean something.
constexpr std::uint32_t kLongEnough = 200;

TEST(ShowClock, AFiveSecondStallCatchesUpOneHundredAndTwoTicksInOneBurstAndEndsOnTime) {
    if (showTicks() < kLongEnough)
        GTEST_SKIP() << "the running order holds " << showTicks() << " ticks";
    FakeShow show;
    bool stalled = false;
    show.clock.onRead = [&](ManualClock& c) {
        const bool stallNow = !stalled && show.driver.steps.size() >= showTicks() / 2;
        c.now += stallNow ? 5000 : FakeShow::kMsPerReading;
        stalled |= stallNow;
    };
    EXPECT_EQ(show.run(), 0);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(show.driver.longestBurst(), 102u) << "5000 ms = 102 ticks and 2 ms";
    ASSERT_EQ(show.driver.sceneSteps(), showTicks());
    // The last tick runs at the first reading after its time, and the loop ends with it.
    const std::uint32_t lastTick = show.driver.steps[showTicks() - 1].time;
    EXPECT_GE(lastTick, showTicks() * kTick + FakeShow::kMsPerReading);
    EXPECT_LT(lastTick, showTicks() * kTick + 2 * FakeShow::kMsPerReading);
    EXPECT_EQ(show.clock.now, lastTick);
}

TEST(ShowClock, TheMillisecondCounterWrappingMidShowKeepsTicksFortyNineMillisecondsApart) {
    if (showTicks() < kLongEnough)
        GTEST_SKIP() << "the running order holds " << showTicks() << " ticks";
    // The counter passes 2^32 about half-way through the show.
    const std::uint32_t start = 0u - showTicks() / 2 * kTick;
    FakeShow show(Answer::No, start);
    EXPECT_EQ(show.run(), 0);
    const auto& steps = show.driver.steps;
    ASSERT_EQ(show.driver.sceneSteps(), showTicks());
    int wraps = 0;
    for (std::size_t i = 1; i < showTicks(); ++i) {
        wraps += steps[i].time < steps[i - 1].time;
        ASSERT_EQ(elapsed(steps[i - 1].time, steps[i].time), kTick) << "tick " << i;
        ASSERT_EQ(steps[i].reading, steps[i - 1].reading + 7)
            << "tick " << i << ": one tick per 49 ms, none in bursts";
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(elapsed(start, steps[showTicks() - 1].time),
              showTicks() * kTick + FakeShow::kMsPerReading);
    EXPECT_EQ(show.audio.stops, 1);
}

}  // namespace
}  // namespace demo
