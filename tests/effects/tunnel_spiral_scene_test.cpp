// What the show relies on from the Tunnel and Spiral + Branches effects as
// scenes: when they finish, and what begin() sets, also when the fade-out
// begins them a second time.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

// One row of the test's table: how to build an effect, how long it runs, and the view its begin()
// must set.
struct EffectCase {
    const char* name;
    std::unique_ptr<Effect> (*make)(RenderWindow*);
    // Ticks after which isFinished() is still false; one more makes it true. With 400, the effect
    // finishes on tick 401.
    std::uint32_t lastUnfinishedTick;
    Color4 clearColour;
    Vec3 eye;
};

// Every instantiation has the same signature, so a table row can hold it as a plain function
// pointer. The effect is built only when the test body calls it, once the fixture's window exists.
template <class E>
std::unique_ptr<Effect> make(RenderWindow* window) {
    return std::make_unique<E>(window);
}

const EffectCase kEffects[] = {
    {"Tunnel", make<TunnelEffect>, 400, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    {"Spiral + Branches",
     make<SpiralBranchesEffect>,
     700,
     {0.9f, 0.9f, 0.9f, 1.0f},
     {0.0f, 0.0f, 7.0f}},
};

class EffectSceneTest : public GlTest {};

TEST_F(EffectSceneTest, FinishesOneTickAfterItsLimitAndABeginAgainResetsNothing) {
    RenderWindow& window = gl().window();
    const Vec3 lightPositions[] = {{-1.0f, 6.0f, -2.0f}, {0.0f, 2.5f, 10.0f}};
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Effect> effect = c.make(&window);
        // Whatever the scene before left behind is replaced.
        window.camera.lights.emplace_back(LightKind::Directional, Color4{}, Vec3{}, Vec3{});
        // Both cases share one window, so a wrong eye and a surplus light are planted each time;
        // otherwise values left by the previous case could pass for this one's.
        window.camera.eye = Vec3{9.0f, 9.0f, 9.0f};
        effect->begin();
        for (std::uint32_t i = 0; i < c.lastUnfinishedTick; ++i) effect->tick();
        EXPECT_FALSE(effect->isFinished());
        effect->tick();
        EXPECT_TRUE(effect->isFinished());

        effect->begin();  // the fade-out's
        // Still 401 for Tunnel and 701 for the other: a restarted count would make the effect
        // unfinished again.
        EXPECT_EQ(effect->tickCount, c.lastUnfinishedTick + 1);
        EXPECT_EQ(window.clearColour, c.clearColour);
        EXPECT_EQ(window.camera.eye, c.eye);
        EXPECT_EQ(window.camera.direction, (Vec3{0.0f, 0.0f, -1.0f}));
        EXPECT_EQ(window.camera.up, (Vec3{0.0f, 1.0f, 0.0f}));
        EXPECT_EQ(window.camera.ambient, (Color4{0.5f, 0.5f, 0.5f, 1.0f}));
        // Exactly two, although begin() ran twice and a light was added beforehand, so begin()
        // must replace the list, not append. ASSERT stops here because the loop indexes both
        // entries.
        ASSERT_EQ(window.camera.lights.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Light& light = window.camera.lights[i];
            EXPECT_EQ(light.kind, LightKind::Point);
            EXPECT_EQ(light.colour, (Color4{1.0f, 1.0f, 1.0f, 1.0f}));
            EXPECT_EQ((Vec3{light.position[0], light.position[1], light.position[2]}),
                      lightPositions[i]);
            EXPECT_EQ(light.spotDirection, (Vec3{0.0f, 0.0f, 1.0f}));
            // In OpenGL 180 means no cone: the light shines in all directions.
            EXPECT_EQ(light.spotCutoff, 180.0f);
            EXPECT_EQ(light.constantAttenuation, 1.0f);
            // With constant 1 and quadratic 0, a light 5 units away is scaled by 1 / (1 + 0.4 ×
            // 5), a third.
            EXPECT_EQ(light.linearAttenuation, 0.4f);
            EXPECT_EQ(light.quadraticAttenuation, 0.0f);
        }
    }
}

}  // namespace
}  // namespace demo
