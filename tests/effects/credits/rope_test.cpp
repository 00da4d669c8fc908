/*
 * Checks how a rope is built and how it moves when slack and when stretched, with no GL context.
 * The constructor lays nine vertices evenly between two points, whatever length it is given; that
 * length only sets the rest length of the springs. Particles move the vertices through pointers,
 * so after tick() the tests read the result straight from the vertices. Nothing holds the ends
 * here, as a rope starts with no constraints of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/credits/rope.h"
#include "sim/spring.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

// The first slab's first rope: from its anchor to the box's corner 0.
TEST(Rope, RunsStraightFromStartToEndInEightSegments) {
    // The ends are about 9 apart and the rope is 13 long, so it starts slack, yet its vertices
    // still lie on the straight line.
    const Rope rope(Vec3{4, 11, 0}, Vec3{12, 11.625f, 4}, 13);
    ASSERT_EQ(rope.vertices.size(), 9u);
    EXPECT_EQ(rope.vertices[0].position, (Vec3{4, 11, 0}));
    EXPECT_EQ(rope.vertices[4].position, (Vec3{8, 11.3125f, 2}));  // half-way
    EXPECT_TRUE(vec3Near(rope.vertices[8].position, Vec3{12, 11.625f, 4}, 1e-5f));
    for (const Vertex& v : rope.vertices) EXPECT_EQ(v.colour, (Color4{1, 1, 1, 1}));
}

TEST(Rope, EightSpringsOfAnEighthOfTheLengthThenNineGravities) {
    const Rope rope(Vec3{4, 11, 0}, Vec3{12, 11.625f, 4}, 13);
    ASSERT_EQ(rope.particles.size(), 9u);
    // 8 springs come first, then 9 gravities, one for each particle; the loops below depend on
    // that order.
    ASSERT_EQ(rope.forces.size(), 17u);
    EXPECT_TRUE(rope.constraints.empty());
    for (std::size_t i = 0; i < rope.particles.size(); ++i) {
        EXPECT_EQ(rope.particles[i].position, &rope.vertices[i].position);
        EXPECT_FLOAT_EQ(rope.particles[i].mass, 0.15f / 9.0f);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto* spring = dynamic_cast<const Spring*>(rope.forces[i]);
        ASSERT_NE(spring, nullptr);
        EXPECT_EQ(spring->a, &rope.particles[i]);
        EXPECT_EQ(spring->b, &rope.particles[i + 1]);
        EXPECT_FLOAT_EQ(spring->restLength, 13.0f / 8.0f);
        EXPECT_FLOAT_EQ(spring->stretchStiffness, 5.0f);
        // No stiffness against compression: a segment shorter than its rest length of 13 / 8 =
        // 1.625 does not push back.
        EXPECT_FLOAT_EQ(spring->compressionStiffness, 0.0f);
    }
    for (std::size_t i = 8; i < 17; ++i)
        EXPECT_EQ(dynamic_cast<const Spring*>(rope.forces[i]), nullptr);
}

// A slack rope feels only gravity: every vertex falls by the same amount.
TEST(Rope, ASlackRopeFallsWithoutChangingShape) {
    // Vertices start 0.5 apart while each spring rests at 8 / 8 = 1, so no spring pulls and x must
    // stay at 0.5 × i.
    Rope rope(Vec3{0, 0, 0}, Vec3{4, 0, 0}, 8);
    for (int t = 0; t < 10; ++t) rope.tick();
    const float drop = rope.vertices[0].position.y;
    EXPECT_LT(drop, 0.0f);
    for (std::size_t i = 0; i < rope.vertices.size(); ++i)
        EXPECT_TRUE(vec3Near(rope.vertices[i].position, Vec3{0.5f * static_cast<float>(i), drop, 0},
                             1e-5f));
}

// A stretched rope pulls its ends in; the springs in the middle cancel out.
TEST(Rope, AStretchedRopePullsItsEndsTowardsTheMiddle) {
    // Segments are 2 long with a rest length of 1. An inner vertex is pulled equally from both
    // sides, an end from one side only. Gravity acts on y, so the checks look at x.
    Rope rope(Vec3{0, 0, 0}, Vec3{16, 0, 0}, 8);
    rope.tick();
    EXPECT_GT(rope.vertices[0].position.x, 0.0f);
    EXPECT_LT(rope.vertices[8].position.x, 16.0f);
    EXPECT_FLOAT_EQ(rope.vertices[4].position.x, 8.0f);
    EXPECT_NEAR(rope.vertices[0].position.x, 16.0f - rope.vertices[8].position.x, 1e-5f);
}

}  // namespace
}  // namespace demo
