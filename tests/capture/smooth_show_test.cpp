// The smooth show against the stepped one, picture for picture, in every
// scene of the playlist: a smooth picture at α = 0 just after tick n is the
// stepped picture of tick n − 1 byte for byte, and at α = 1 the stepped
// picture of tick n; the blended pictures drawn between the ticks change
// nothing the ticks go on from. Both shows are built in this process with
// rand() as a fresh process has it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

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

}  // namespace
}  // namespace demo
