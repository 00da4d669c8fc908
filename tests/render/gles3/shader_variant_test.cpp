// The variant a lighting state is drawn with: the lights up to the last one
// on, each with the parts its values give it, and one key per variant.
#include "render/gles3/shader_variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "render/light.h"

namespace demo {
namespace {

// Attenuation and cone stay at Light's own defaults, so a case changes only what it names.
Light point(Vec3 at) {
    return Light(LightKind::Point, {1, 1, 1, 1}, at, {0, 0, -1});
}

TEST(ShaderVariant, TakesEachLightsShapeFromItsValuesUpToTheLastOneOn) {
    struct Case {
        const char* name;
        bool lighting;
        std::function<void(LightingState&)> make;
        unsigned count;
        std::vector<LightShape> shapes;  // of lights 0 … count − 1
    };
    // The modelview has no part in a light's shape here, so the identity serves every case.
    const Matrix4 identity;
    Light spot = point({1, 2, 3});
    spot.kind = LightKind::Spot;
    spot.spotCutoff = 40.0f;
    const Case cases[] = {
        {"unlit, lights on",
         false,
         [&](LightingState& s) { s.set(0, point({}), identity); },
         0,
         {}},
        {"lit, none on", true, [](LightingState&) {}, 0, {}},
        // Light 0 keeps GL's white specular; light 1 has none.
        {"the stage",
         true,
         [&](LightingState& s) {
             // Both lights are the same kind, yet their expected shapes differ in specular: the
             // shape follows the values kept at the index, not the light's kind.
             s.set(0, point({-1, 6, -2}), identity), s.set(1, point({0, 2.5f, 10}), identity);
         },
         2,
         {{true, false, false, true}, {true, false, false, false}}},
        {"a gap",
         true,
         [&](LightingState& s) { s.set(0, point({}), identity), s.set(3, spot, identity); },
         4,
         {{true, false, false, true}, {}, {}, {true, false, true, false}}},
        {"turned off again",
         true,
         [&](LightingState& s) {
             // Light 5 keeps its values when disabled, but the count must drop from 6 back to 1.
             s.set(0, point({}), identity), s.set(5, spot, identity), s.disable(5);
         },
         1,
         {{true, false, false, true}}},
        {"directional ambient",
         true,
         [&](LightingState& s) {
             // GL starts a position with w 0, which means directional, and an ambient light is
             // expected to keep that. Lights 0 and 1 are off but still counted, because the count
             // runs to the last one on.
             s.set(2, Light(LightKind::Ambient, {0.2f, 0.2f, 0.2f, 1}, {}, {}), identity);
         },
         3,
         {{}, {}, {true, true, false, false}}},
    };
    // Shared by all cases, so keys are also compared between them: the first two both have no
    // lights and differ in lighting alone.
    std::set<std::uint64_t> keys;
    for (const Case& c : cases) {
        LightingState state;
        c.make(state);
        const ShaderVariant v = variantFor(c.lighting, state);
        EXPECT_EQ(v.lighting, c.lighting) << c.name;
        // Stops the test on a wrong count, before shapes are compared light by light.
        ASSERT_EQ(v.count, c.count) << c.name;
        for (unsigned i = 0; i < c.count; ++i) {
            EXPECT_EQ(v.lights[i].on, c.shapes[i].on) << c.name << ", light " << i;
            EXPECT_EQ(v.lights[i].directional, c.shapes[i].directional)
                << c.name << ", light " << i;
            EXPECT_EQ(v.lights[i].spot, c.shapes[i].spot) << c.name << ", light " << i;
            EXPECT_EQ(v.lights[i].specular, c.shapes[i].specular) << c.name << ", light " << i;
        }
        EXPECT_TRUE(keys.insert(v.key()).second) << c.name << ": a key another variant has";
    }
}

TEST(ShaderVariant, KeysTellEveryShapeOfEveryLightApart) {
    std::set<std::uint64_t> keys;
    int variants = 0;
    for (unsigned light = 0; light < Device::kMaxLights; ++light) {
        // Odd values only, as bit 1 stands for on; 2, 4 and 8 add directional, spot and specular.
        // 11 = 8 + 2 + 1 is thus a directional light with specular and no cone. That makes eight
        // shapes per light.
        for (unsigned bits = 1; bits < 16; bits += 2) {  // on, with every other part or not
            ShaderVariant v;
            v.lighting = true;
            v.count = light + 1;
            v.lights[light] = {true, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
            keys.insert(v.key());
            ++variants;
        }
    }
    // The set drops duplicates, so fewer keys than variants means two variants share one.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(variants));
    EXPECT_EQ(keys.count(ShaderVariant{}.key()), 0u);
}

}  // namespace
}  // namespace demo
