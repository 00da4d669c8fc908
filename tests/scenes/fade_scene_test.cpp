/*
 * Drives the fade-in and fade-out scenes tick by tick over a probe effect and checks the overlay's
 * alpha, place and turn against the window's camera. Both fades pass begin and ticks on to the
 * effect, which may move the camera; the fade-out places its overlay after the effect's tick. The
 * fade-in finishes with its effect, the fade-out after its own twenty ticks. The last test chains
 * both in a playlist and follows prepareTick down to the effect's tickables.
 */
#include "scenes/fade_scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "scenes/effect.h"
#include "scenes/scene_playlist.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::CountingWindow;

// An effect that counts what reaches it.
class ProbeEffect : public Effect {
  public:
    ProbeEffect(RenderWindow* window, std::uint32_t tickLimit) : Effect(window, tickLimit) {}
    // Puts the camera where overlay positions are easy to work out: eye (0, 0, 7) plus direction
    // (0, 0, -1) is (0, 0, 6). It leaves tickCount alone, which the fade-out test relies on.
    void begin() override {
        ++begins;
        window->camera.eye = Vec3{0, 0, 7};
        window->camera.direction = Vec3{0, 0, -1};
    }
    void end() override { ++ends; }
    int begins = 0;
    int ends = 0;
};

float quadAlpha(const FadeScene& fade) {
    return fade.overlay.quad.vertices[0].colour.a;
}

TEST(FadeInScene, OverlayClearsOverTwentyTicksThenTheEffectPlaysAlone) {
    CountingWindow window;
    ProbeEffect effect(&window, 600);
    FadeInScene fade(&window, &effect, Color4{1, 1, 1, 1});
    EXPECT_EQ(quadAlpha(fade), 1.0f);
    fade.begin();
    EXPECT_EQ(fade.overlay.node.translation, (Vec3{0, 0, 6}));
    std::vector<float> alphas;
    for (int i = 0; i < 20; ++i) {
        fade.tick();
        alphas.push_back(quadAlpha(fade));
    }
    // The first tick still shows the full 1.0 and the twentieth shows 1 - 19/20 = 0.05, so alpha 0
    // is not among the values.
    for (int n = 0; n < 20; ++n) EXPECT_NEAR(alphas[n], 1.0f - n / 20.0f, 1e-6f) << "tick " << n;
    EXPECT_EQ(fade.fadeCount, 20u);
    for (Vertex& v : fade.overlay.quad.vertices) EXPECT_EQ(v.colour.r, 1.0f);
    // Practically no turn for a camera along −z.
    EXPECT_NEAR(fade.overlay.node.rotation.y, 0.0f, 1e-4f);
    // These 580 ticks bring the effect to 600, exactly its limit, which does not finish it yet;
    // the 601st does.
    for (int i = 20; i < 600; ++i) fade.tick();
    EXPECT_FALSE(fade.isFinished());
    fade.tick();
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(effect.tickCount, 601u);
    EXPECT_EQ(fade.fadeCount, 20u);
    fade.end();
    EXPECT_EQ(effect.ends, 1);
}

TEST(FadeInScene, TurnsItsQuadTowardsACameraLookingAlongX) {
    struct Case {
        Vec3 direction;
        float turn;  // degrees about y
    };
    // The third direction has length 2 and the same answer as the first: the vector need not be
    // normalised.
    const Case cases[] = {{{1, 0, 0}, -90.0f}, {{-1, 0, 0}, 90.0f}, {{2, 0, 0}, -90.0f}};
    for (const Case& c : cases) {
        CountingWindow window;
        ProbeEffect effect(&window, 600);
        FadeInScene fade(&window, &effect, Color4{1, 1, 1, 1});
        fade.begin();
        // Set after begin(), because ProbeEffect::begin() would overwrite it.
        window.camera.direction = c.direction;
        fade.tick();
        EXPECT_NEAR(fade.overlay.node.rotation.y, c.turn, 1e-3f);
    }
}

TEST(FadeOutScene, OverlayGrowsToNearlyOpaqueAndFinishesAfterTwentyTicks) {
    CountingWindow window;
    ProbeEffect effect(&window, 5);
    for (int i = 0; i < 10; ++i) effect.tick();  // already past its limit
    FadeOutScene fade(&window, &effect, Color4{1, 1, 1, 1});
    EXPECT_EQ(quadAlpha(fade), 0.0f);
    fade.begin();
    EXPECT_EQ(effect.begins, 1);
    EXPECT_EQ(effect.tickCount, 10u);
    for (int n = 0; n < 20; ++n) {
        // The effect is past its limit all along, so false here shows that the fade-out goes by
        // its own ticks.
        EXPECT_FALSE(fade.isFinished());
        fade.tick();
        EXPECT_NEAR(quadAlpha(fade), n / 20.0f, 1e-6f) << "tick " << n;
    }
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(effect.tickCount, 30u);
    EXPECT_EQ(fade.overlay.node.rotation, (Vec3{0, 0, 0}));
    fade.end();
    // Unlike the fade-in, the fade-out does not pass end() on to its effect.
    EXPECT_EQ(effect.ends, 0);
}

TEST(FadeOutScene, OverlayFollowsACameraTheEffectMoves) {
    CountingWindow window;
    class MovingEffect : public ProbeEffect {
      public:
        using ProbeEffect::ProbeEffect;
        void tick() override {
            ProbeEffect::tick();
            window->camera.eye.z -= 1.0f;
        }
    } effect(&window, 100);
    FadeOutScene fade(&window, &effect, Color4{1, 1, 1, 1});
    fade.begin();
    fade.tick();
    // Eye z is 7 after begin() and 6 after the effect's tick; one step along the direction gives
    // 5. An overlay placed before that tick would stand at 6.
    EXPECT_EQ(fade.overlay.node.translation, (Vec3{0, 0, 5}));
}

}  // namespace
}  // namespace demo

namespace demo {
namespace {

// Counts the ticks and preparations that reach it.
struct ProbeTickable : Tickable {
    void tick() override { ++ticks; }
    void prepareTick() override { ++prepares; }
    int ticks = 0;
    int prepares = 0;
};

// The next tick's work ahead reaches the things an effect ticks, through its
// fades and the playlist, only while that scene plays, once per call.
TEST(PrepareTick, ReachesThePlayingEffectsTickablesThroughFadesAndPlaylist) {
    CountingWindow window;
    ProbeEffect effect(&window, 3);
    ProbeTickable first;
    ProbeTickable second;
    effect.tickGroup.add(&first);
    effect.tickGroup.add(&second);
    FadeInScene fadeIn(&window, &effect, Color4{1, 1, 1, 1});
    FadeOutScene fadeOut(&window, &effect, Color4{1, 1, 1, 1});
    ScenePlaylist playlist;
    playlist.add(&fadeIn);
    playlist.add(&fadeOut);
    playlist.begin();

    playlist.prepareTick();
    EXPECT_EQ(first.prepares, 1);
    EXPECT_EQ(second.prepares, 1);
    EXPECT_EQ(first.ticks, 0) << "preparing is not ticking";
    // With a limit of 3 the effect finishes on its fourth tick, so the fade-in gives way long
    // before its twenty overlay ticks are over.
    for (int i = 0; i < 4; ++i) playlist.tick();  // the effect's 4 ticks: fade-out plays
    EXPECT_EQ(playlist.current, 1u);
    playlist.prepareTick();
    EXPECT_EQ(first.prepares, 2) << "through the fade-out";
    for (int i = 0; i < 20; ++i) playlist.tick();
    ASSERT_TRUE(playlist.isFinished());
    playlist.prepareTick();
    EXPECT_EQ(first.prepares, 2) << "a finished playlist prepares nothing";
}

}  // namespace
}  // namespace demo
