// The first effect in a real GL context: how its pieces start and move, and
// what it looks like at chosen ticks (its stage and length: effect_stage_test).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::GlTest;

class TorsionFractalEffectTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        effect = std::make_unique<TorsionFractalEffect>(&gl().window());
    }
    std::unique_ptr<TorsionFractalEffect> effect;
};

TEST_F(TorsionFractalEffectTest, SpellsTheTitleOnTheCarouselAndDrawsTubeLandscapeLetters) {
    std::string title;
    for (const auto& letter : effect->letters) title += letter->font.text;
    EXPECT_EQ(title, "Torsion&Fractal");
    // Drawn in this order so the landscape blends over the opaque tube and
    // the letters come last.
    const auto& drawn = effect->renderGroup.members;
    ASSERT_EQ(drawn.size(), 17u);
    EXPECT_EQ(drawn[0], &effect->tubeNode);
    EXPECT_EQ(drawn[1], static_cast<Renderable*>(&effect->landscapeAnimator));
    const auto& ticked = effect->tickGroup.members;
    ASSERT_EQ(ticked.size(), 17u);
    EXPECT_EQ(ticked[0], static_cast<Tickable*>(&effect->tube));
    EXPECT_EQ(ticked[1], static_cast<Tickable*>(&effect->landscapeAnimator));
    for (std::size_t k = 0; k < 15; ++k) {
        EXPECT_EQ(drawn[2 + k], &effect->letters[k]->outerNode);
        EXPECT_EQ(ticked[2 + k], static_cast<Tickable*>(&effect->letters[k]->animator));
    }
}

TEST_F(TorsionFractalEffectTest, StartsInPoseThenSpinsLandscapeAndCarousel) {
    const float angles[15] = {0, 10, 20, 30, 40, 50, 65, 83, 100, 110, 120, 130, 140, 150, 160};
    for (const std::uint32_t ticks : {0u, 7u}) {
        SCOPED_TRACE(::testing::Message() << "after " << ticks << " ticks");
        while (effect->tickCount < ticks) effect->tick();
        const float n = static_cast<float>(ticks);
        EXPECT_EQ(effect->landscapeNode.rotation, (Vec3{25, n, 0}));
        for (std::size_t k = 0; k < 15; ++k)
            EXPECT_EQ(effect->letters[k]->carouselNode.rotation, (Vec3{0, angles[k] - 3 * n, 0}));
        EXPECT_EQ(effect->tube.tickCount, ticks);
    }
}

// The effect as the show plays it: inside its fade-in and fade-out.
class TorsionFractalPictures : public GlTest {
  protected:
    static bool isOrange(Rgba p) { return p.r > 150 && p.r > p.g + 60 && p.b < 60; }
    static bool isGreen(Rgba p) { return p.g > p.r + 60 && p.g > p.b + 40; }
    static bool isWhite(Rgba p) {
        return p.r > 170 && std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12;
    }
    /// Grey level of the background seen through a white overlay of alpha.
    static int greyThrough(float alpha) {
        return static_cast<int>(std::lround((alpha + (1.0f - alpha) * 0.3f) * 255.0f));
    }
};

TEST_F(TorsionFractalPictures, LooksAsDescribedAtChosenTicks) {
    RenderWindow& window = gl().window();
    TorsionFractalEffect effect(&window);
    const Color4 white{1, 1, 1, 1};
    FadeInScene fadeIn(&window, &effect, white);
    FadeOutScene fadeOut(&window, &effect, white);
    ScenePlaylist playlist;
    playlist.add(&fadeIn);
    playlist.add(&fadeOut);
    playlist.begin();
    Renderable* previousRoot = window.camera.root;
    window.camera.root = &playlist;

    struct Frame {
        std::uint32_t tick;
        float overlay;  // alpha of the white overlay drawn after this many ticks
        bool scene;     // the scene is seen clearly: check tube, landscape, letters
    };
    const Frame frames[] = {
        {0, 1.0f, false},    // the flash before the first tick
        {10, 0.55f, false},  // clearing: 1 − 9/20
        {150, 0.0f, true},   {300, 0.0f, true}, {450, 0.0f, true},
        {615, 0.65f, false},  // fading out: 13/20 after 14 ticks of the fade-out
    };
    std::uint32_t ticks = 0;
    for (const Frame& frame : frames) {
        while (ticks < frame.tick) {
            playlist.tick();
            ++ticks;
        }
        SCOPED_TRACE(::testing::Message() << "tick " << frame.tick);
        const Image image = gl().renderFrame();
        // A frame sets back every GL setting it changes.
        EXPECT_EQ(testing::startStateDifferences(2), std::vector<std::string>{});
        char name[64];
        std::snprintf(name, sizeof name, "torsion_fractal_tick_%03u", frame.tick);
        testing::savePicture(image, name);
        const int w = image.width;
        const int h = image.height;
        // The top-right corner shows only the dark grey background (or the
        // flat, clear landscape) through the overlay.
        const Rgba corner = image.at(w - 5, 5);
        EXPECT_NEAR(corner.r, greyThrough(frame.overlay), 2);
        EXPECT_EQ(corner.r, corner.g);
        EXPECT_EQ(corner.g, corner.b);
        if (!frame.scene) continue;
        // The orange tube stands on the left, the green landscape fills the
        // middle right, white letters circle above the tube's middle.
        EXPECT_GT(testing::countPixels(image, w / 8, h * 5 / 12, w * 11 / 40, h * 11 / 12, isOrange)
                      .fraction(),
                  0.75);
        EXPECT_GT(testing::countPixels(image, w / 2, h * 5 / 12, w, h * 3 / 4, isGreen).fraction(),
                  0.9);
        EXPECT_GT(testing::countPixels(image, 0, h / 20, w / 2, h * 2 / 5, isWhite).fraction(),
                  0.01);
    }
    window.camera.root = previousRoot;
}

}  // namespace
}  // namespace demo
