// What the show relies on from each of the six effects as a scene: begin()
// sets its stage, replacing whatever the scene before left, and sets the same
// again when the fade-out begins the effect a second time, without resetting
// its ticks; the effect finishes one tick after its limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

struct EffectCase {
    const char* name;
    std::unique_ptr<Effect> (*make)(RenderWindow*);
    std::uint32_t lastUnfinishedTick;  // finished after one tick more
    Color4 clearColour;
    Vec3 eye;  // world units
};

/// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.name;
}

template <class E>
std::unique_ptr<Effect> make(RenderWindow* window) {
    return std::make_unique<E>(window);
}

const EffectCase kEffects[] = {
    {"TorsionFractal", make<TorsionFractalEffect>, 600, {0.3f, 0.3f, 0.3f, 1.0f}, {0, 0, 7}},
    {"Metaballs", make<MetaballsEffect>, 700, {0.8f, 0.8f, 0.8f, 1.0f}, {0, 0, 7}},
    {"Tunnel", make<TunnelEffect>, 400, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0}},
    {"SpiralBranches", make<SpiralBranchesEffect>, 700, {0.9f, 0.9f, 0.9f, 1.0f}, {0, 0, 7}},
    {"Plasma", make<PlasmaEffect>, 600, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 7}},
    {"Credits", make<CreditsEffect>, 1970, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 3.8f}},
};

class EffectStageTest : public testing::GlTest, public ::testing::WithParamInterface<EffectCase> {
  protected:
    void TearDown() override { gl().window().camera = Camera{}; }

    /// What a scene before may leave: another background, view and lights.
    static void leaveOtherStage(RenderWindow& window) {
        window.clearColour = Color4{1, 1, 1, 1};
        Camera& camera = window.camera;
        camera.eye = Vec3{9, 9, 9};
        camera.direction = Vec3{1, 0, 0};
        camera.up = Vec3{0, 0, 1};
        camera.ambient = Color4{1, 0, 0, 1};
        camera.lights.assign(3, Light(LightKind::Spot, Color4{1, 0, 0, 1}, Vec3{}, Vec3{}));
        camera.lights.emplace_back(LightKind::Directional, Color4{}, Vec3{}, Vec3{});
    }

    /// The effect's background and eye, looking down −z with +y up, grey
    /// ambient and exactly the two white point lights.
    static void expectStage(const RenderWindow& window, const EffectCase& c) {
        EXPECT_EQ(window.clearColour, c.clearColour);
        const Camera& camera = window.camera;
        EXPECT_EQ(camera.eye, c.eye);
        EXPECT_EQ(camera.direction, (Vec3{0, 0, -1}));
        EXPECT_EQ(camera.up, (Vec3{0, 1, 0}));
        EXPECT_EQ(camera.ambient, (Color4{0.5f, 0.5f, 0.5f, 1}));
        ASSERT_EQ(camera.lights.size(), 2u);
        const Vec3 positions[] = {{-1, 6, -2}, {0, 2.5f, 10}};
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(::testing::Message() << "light " << i);
            const Light& light = camera.lights[i];
            EXPECT_EQ(light.kind, LightKind::Point);
            EXPECT_EQ(light.colour, (Color4{1, 1, 1, 1}));
            EXPECT_EQ((Vec3{light.position[0], light.position[1], light.position[2]}),
                      positions[i]);
            EXPECT_EQ(light.spotDirection, (Vec3{0, 0, 1}));
            EXPECT_EQ(light.spotCutoff, 180.0f);
            EXPECT_EQ(light.constantAttenuation, 1.0f);
            EXPECT_EQ(light.linearAttenuation, 0.4f);
            EXPECT_EQ(light.quadraticAttenuation, 0.0f);
        }
    }
};

TEST_P(EffectStageTest, BeginSetsTheStageEveryTimeAndTheEffectFinishesOneTickAfterItsLimit) {
    const EffectCase& c = GetParam();
    RenderWindow& window = gl().window();
    std::unique_ptr<Effect> effect = c.make(&window);

    leaveOtherStage(window);
    effect->begin();  // the fade-in's
    {
        SCOPED_TRACE("first begin()");
        expectStage(window, c);
    }
    EXPECT_EQ(effect->tickCount, 0u);

    for (std::uint32_t i = 0; i < c.lastUnfinishedTick; ++i) effect->tick();
    EXPECT_FALSE(effect->isFinished()) << "after " << c.lastUnfinishedTick << " ticks";
    effect->tick();
    EXPECT_TRUE(effect->isFinished()) << "after " << c.lastUnfinishedTick + 1 << " ticks";

    leaveOtherStage(window);
    effect->begin();  // the fade-out's, once the effect has played
    {
        SCOPED_TRACE("begin() after the last tick");
        expectStage(window, c);
    }
    EXPECT_EQ(effect->tickCount, c.lastUnfinishedTick + 1) << "begin() resets no tick";
    EXPECT_TRUE(effect->isFinished());
}

INSTANTIATE_TEST_SUITE_P(EachEffect, EffectStageTest, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace demo
