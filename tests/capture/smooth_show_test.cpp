// The smooth show against the stepped one, picture for picture, in every
// scene of the playlist: a smooth picture at α = 0 just after tick n is the
// stepped picture of tick n − 1 byte for byte, and at α = 1 the stepped
// picture of tick n; the blended pictures drawn between the ticks change
// nothing the ticks go on from. Both shows are built in this process with
// rand() as a fresh process has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/output/image.h"
#include "shell/show.h"
#include "shell/tick_length.h"

namespace demo {
namespace {

constexpr int kWidth = 160;  // pixels: small, as every scene is drawn several times
constexpr int kHeight = 120;

/// Show time of tick n, milliseconds: the tick runs at it.
std::uint32_t at(std::uint32_t tick) {
    return tick * kTickMs;
}

/// The frame as drawn twice: the second from what the first left in the GL
/// context, as the frame policy draws a picture that changed it.
Image settled(OffscreenShow& show, float alpha) {
    show.render(alpha);
    show.render(alpha);
    return show.readFrame();
}

/// The playlist scene playing after each of the first ticks of the show.
std::vector<std::size_t> scenesByTick(std::uint32_t ticks) {
    std::srand(1);
    OffscreenShow show(kWidth, kHeight);
    EXPECT_TRUE(show.hasContext());
    show.start();
    std::vector<std::size_t> scenes{show.show->playlist.current};
    for (std::uint32_t n = 1; n <= ticks; ++n) {
        show.catchUp(at(n));
        scenes.push_back(show.show->playlist.current);
    }
    return scenes;
}

TEST(SmoothShow, AtAlphaZeroAPictureIsTheSteppedOneOfTheTickBeforeInEveryScene) {
    const std::vector<std::size_t> scene = scenesByTick(showTicks() - 1);
    // Per scene: a tick in its middle, and its first two ticks where the
    // effect goes on across the start (a fade-out); a fade-in's start and
    // first tick show the new effect at once (a cut) and are left out here.
    std::set<std::uint32_t> ticks;
    std::map<std::size_t, std::pair<std::uint32_t, std::uint32_t>> spans;  // first, last tick
    for (std::uint32_t n = 1; n < scene.size(); ++n) {
        auto [it, fresh] = spans.try_emplace(scene[n], n, n);
        if (!fresh) it->second.second = n;
    }
    const std::size_t sceneCount = spans.size();
    ASSERT_EQ(sceneCount, 11u) << "six fade-ins and five fade-outs";
    for (const auto& [index, span] : spans) {
        ticks.insert((span.first + span.second) / 2);
        if (index % 2 == 1) ticks.insert({span.first, span.first + 1});  // a fade-out
    }

    std::map<std::uint32_t, Image> stepped;  // the stepped picture after each tick wanted
    {
        std::srand(1);
        OffscreenShow show(kWidth, kHeight);
        ASSERT_TRUE(show.hasContext());
        show.start();
        for (const std::uint32_t n : ticks) {
            for (const std::uint32_t t : {n - 1, n}) {
                show.catchUp(at(t));
                stepped[t] = settled(show, 1.0f);
            }
        }
    }

    std::srand(1);
    OffscreenShow show(kWidth, kHeight);
    ASSERT_TRUE(show.hasContext());
    show.start(nullptr, nullptr, true);
    std::set<std::size_t> scenesSeen;
    for (const std::uint32_t n : ticks) {
        SCOPED_TRACE(testing::Message() << "tick " << n << ", scene " << scene[n]);
        show.catchUp(at(n - 1));
        const Image before = settled(show, 1.0f);
        EXPECT_TRUE(before.rgba == stepped[n - 1].rgba) << "α = 1 before the tick";
        show.catchUp(at(n));
        show.render(0.0f);
        EXPECT_TRUE(show.readFrame().rgba == stepped[n - 1].rgba) << "α = 0 after the tick";
        // Pictures between the ticks, as a 60 fps capture draws them: they
        // change nothing the next picture is drawn from.
        for (const float alpha : {0.34f, 0.68f}) show.render(alpha);
        EXPECT_TRUE(settled(show, 1.0f).rgba == stepped[n].rgba) << "α = 1 after the tick";
        scenesSeen.insert(scene[n]);
    }
    EXPECT_EQ(scenesSeen.size(), sceneCount);
}

/// Mean absolute difference of red, green and blue between two pictures, 0 .. 255.
double difference(const Image& a, const Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(a.rgba[i] - b.rgba[i]);
    return sum / (0.75 * static_cast<double>(a.rgba.size()));
}

/// How much each frame of a 60 fps capture differs from the one before, over
/// the frames whose show times are first .. first + count − 1 sixtieths of a
/// second; drawn from the frame before first, which the first frame's
/// current GL values come from.
std::vector<double> motion(bool smooth, std::int64_t first, int count) {
    OffscreenShow show(kWidth, kHeight);
    EXPECT_TRUE(show.hasContext());
    show.start(nullptr, nullptr, smooth);
    std::vector<double> pairs;
    Image before;
    for (std::int64_t k = first - 1; k < first + count; ++k) {
        show.catchUp(frameMilliseconds(k, 60));
        show.render(frameBlend(k, 60, show.tickedUpTo()));
        Image now = show.readFrame();
        if (k > first) pairs.push_back(difference(before, now));
        before = std::move(now);
    }
    return pairs;
}

// Spiral + Branches turns everything it draws at every tick. Stepped, a 60
// fps capture changes its picture in one frame of three and holds it in the
// other two; smooth, it changes at every frame, evenly, by less than a tick's step.
TEST(SmoothShow, A60FpsCaptureMovesAtEveryFrameAndEvenly) {
    const std::int64_t first = 5880;  // 98 s, tick 2000
    const std::vector<double> stepped = motion(false, first, 13);
    const std::vector<double> smooth = motion(true, first, 13);
    double tickStep = 0;
    int held = 0;
    for (const double d : stepped) {
        held += d == 0;
        tickStep = std::max(tickStep, d);
    }
    EXPECT_EQ(held, 8) << "12 pairs, a new tick at 4 of them";
    const auto [least, most] = std::minmax_element(smooth.begin(), smooth.end());
    EXPECT_GT(*least, 0.0) << "a smooth frame held the picture";
    EXPECT_LT(*most, 1.6 * *least) << "uneven steps";
    EXPECT_LT(*most, 0.7 * tickStep) << "a smooth frame moved as far as a tick";
}

}  // namespace
}  // namespace demo
