// The spiral line of the Spiral + Branches effect.
#include <gtest/gtest.h>

#include <cmath>

#include "base/angles.h"
#include "effects/spiral_branches/spiral_strip.h"

namespace demo {
namespace {

float radius(const Vertex& v) {
    return std::hypot(v.position.x, v.position.y);
}

class EffectSpiralTest : public ::testing::Test {
  protected:
    const Color4 black{0.0f, 0.0f, 0.0f, 1.0f};
    SpiralStrip spiral{8, 15.0f, black, 400};
};

TEST_F(EffectSpiralTest, StartsAtTheCentreAndLeavesAlongPlusY) {
    ASSERT_EQ(spiral.vertices.size(), 400u);
    EXPECT_EQ(spiral.vertices[0].position, (Vec3{0.0f, 0.0f, 0.0f}));

    // Second point: radius 0.0375, a fiftieth of a turn clockwise from +y.
    const Vec3 second = spiral.vertices[1].position;
    EXPECT_NEAR(radius(spiral.vertices[1]), 0.0375f, 1e-6f);
    EXPECT_GT(second.x, 0.0f);
    EXPECT_NEAR(second.x, 0.0375f * std::sin(kTwoPi / 50.0f), 1e-6f);
    EXPECT_NEAR(second.y, 0.0375f * std::cos(kTwoPi / 50.0f), 1e-6f);

    // i = 25 is half a turn on: the −y axis at radius 0.9375.
    const Vec3 half = spiral.vertices[25].position;
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    EXPECT_NEAR(half.y, -0.9375f, 1e-5f);
}

TEST_F(EffectSpiralTest, GrowsEvenlyToOneStepShortOfTheMaximumInTheZPlane) {
    for (std::size_t i = 0; i < spiral.vertices.size(); ++i) {
        const Vertex& v = spiral.vertices[i];
        ASSERT_NEAR(radius(v), 0.0375f * static_cast<float>(i), 2e-5f) << "point " << i;
        ASSERT_EQ(v.position.z, 0.0f);
        ASSERT_EQ(v.colour, black);
    }
    EXPECT_NEAR(radius(spiral.vertices.back()), 14.9625f, 2e-5f);
    // Eight whole turns: every 50th point is back on +y.
    for (std::size_t i = 50; i < 400; i += 50)
        EXPECT_NEAR(spiral.vertices[i].position.x, 0.0f, 2e-4f);
}

TEST(EffectSpiralEmptyTest, NoPointsLeavesTheStripEmpty) {
    EXPECT_TRUE(SpiralStrip(8, 15.0f, Color4{}, 0).vertices.empty());
}

}  // namespace
}  // namespace demo
