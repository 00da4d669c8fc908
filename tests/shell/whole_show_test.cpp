// The whole show driven headless: the running order, the length of every
// scene and of the show, and the real entry function on a test clock.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/entry.h"
#include "shell/show.h"
#include "tests/support/fakes.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

// Gives the tests their own suite name on top of GlTest, whose gl().window() the show is built on.
class WholeShow : public GlTest {};

// True if the scene is a FadeScene whose effect is an E. The pointer casts give null on a
// mismatch, so a null scene or another scene type yields false. All instantiations share one
// signature, which lets the table below hold them as function pointers.
template <class E>
bool wraps(Scene* scene) {
    auto* fade = dynamic_cast<FadeScene*>(scene);
    return fade != nullptr && dynamic_cast<E*>(fade->effect) != nullptr;
}

TEST_F(WholeShow, PlaysElevenScenesInRunningOrderForTheirTicksAndEndsAfter5076) {
    Show show(gl().window());
    ScenePlaylist& playlist = show.playlist;
    struct Expected {
        bool fadeIn;
        bool (*effect)(Scene*);
        std::uint32_t ticks;
    };
    // Every effect but the last has two scenes, a long one that fades in and a 20-tick one that
    // does not. The lengths add up as 621 + 721 + 421 + 721 + 621 + 1971 = 5076.
    const Expected order[] = {
        {true, wraps<TorsionFractalEffect>, 601}, {false, wraps<TorsionFractalEffect>, 20},
        {true, wraps<MetaballsEffect>, 701},      {false, wraps<MetaballsEffect>, 20},
        {true, wraps<TunnelEffect>, 401},         {false, wraps<TunnelEffect>, 20},
        {true, wraps<SpiralBranchesEffect>, 701}, {false, wraps<SpiralBranchesEffect>, 20},
        {true, wraps<PlasmaEffect>, 601},         {false, wraps<PlasmaEffect>, 20},
        {true, wraps<CreditsEffect>, 1971},
    };
    ASSERT_EQ(playlist.scenes.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        Scene* scene = playlist.scenes[i];
        EXPECT_EQ(dynamic_cast<FadeInScene*>(scene) != nullptr, order[i].fadeIn) << "scene " << i;
        EXPECT_TRUE(order[i].effect(scene)) << "scene " << i;
    }
    EXPECT_EQ(showTicks(), 5076u);

    playlist.begin();
    std::uint32_t ticks = 0;
    for (std::size_t i = 0; i < std::size(order); ++i) {
        std::uint32_t inScene = 0;
        // The tick that ends a scene also moves current on, so it still counts for the scene it
        // ended. The ASSERT inside the loop keeps a scene that never ends from hanging the test.
        while (playlist.current == i) {
            playlist.tick();
            ++inScene;
            ++ticks;
            ASSERT_LE(inScene, order[i].ticks) << "scene " << i << " runs too long";
        }
        EXPECT_EQ(inScene, order[i].ticks) << "scene " << i;
    }
    EXPECT_TRUE(playlist.isFinished());
    EXPECT_EQ(ticks, 5076u);
}

TEST(WholeShowEntry, RunsTheWholeShowOnATestClockAndExitsWithZero) {
    // No window: the show is built and runs its full length unseen.
    testing::ScriptedQuestion question(Answer::No);
    testing::NoDisplay display;
    testing::ScriptedEvents events;
    testing::ManualClock clock;
    testing::RecordingAudio audio;
    // Each reading moves the time on by 49 ms, the length of one tick, so the show needs no real
    // waiting.
    clock.onRead = [](testing::ManualClock& c) { c.now += 49; };
    EXPECT_EQ(runShow({&question, &display, &events, &clock, &audio}), 0);
    // Show time when it ended: one reading per pass, one tick per reading.
    EXPECT_GE(clock.now, 5076u * 49);
    // The accepted range runs from 248724 ms up to but not including 248822 ms, which leaves room
    // for one tick beyond the 5076 of the show.
    EXPECT_LT(clock.now, 5078u * 49);
}

}  // namespace
}  // namespace demo
