// The blends of a picture between two ticks: plain, the short way round for
// angles, and field by field for vertices.
#include "base/lerp.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

// Results are compared for exact equality, which works because of the numbers chosen: halves and
// quarters have exact binary forms, 1e6 + 32 still fits a float, and 0.7 multiplies a difference
// of 0.
TEST(Lerp, GoesTheWayFromAToBAndGivesAExactlyAtZero) {
    struct Case {
        float a, b, w, expected;
    };
    const Case cases[] = {
        {2, 6, 0, 2},
        {2, 6, 0.25f, 3},
        {2, 6, 1, 6},
        {-1, 1, 0.5f, 0},
        {5, 5, 0.7f, 5},
        {0, -4, 0.75f, -3},
        {1e6f, 1e6f + 64, 0.5f, 1e6f + 32},
        // A value that a + (b − a) · w must give back at w = 0, whatever b.
        {0.1f, 12345.678f, 0, 0.1f},
        {-3.3333333f, 1e-7f, 0, -3.3333333f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.w);
        EXPECT_EQ(lerp(c.a, c.b, c.w), c.expected);
        // The middle component runs backwards, from b to a, so a mix-up of components would show.
        // The table has no column for that direction, so the scalar lerp supplies the expected
        // value.
        EXPECT_EQ(lerp(Vec3{c.a, c.b, c.a}, Vec3{c.b, c.a, c.b}, c.w),
                  (Vec3{c.expected, lerp(c.b, c.a, c.w), c.expected}));
    }
}

TEST(AngleLerp, TurnsTheShortWayRoundWhereTheStepWraps) {
    struct Case {
        const char* name;
        float a, b, w, expected;  // degrees
    };
    // The step is wrapped, but the result is not brought back into one turn: 350 to 10 is a step
    // of −340, taken as +20, so halfway is 360 and not 0. From 0 to 200 the step becomes −160, and
    // half of it is −80.
    const Case cases[] = {
        {"a steady turn", 0, 3, 1.0f / 3, 1},
        {"backwards", 30, 25, 0.2f, 29},
        {"past 360 without wrapping", 720, 723, 0.5f, 721.5f},
        {"wrapping up from 350 to 10", 350, 10, 0.5f, 360},
        {"wrapping down from 10 to 350", 10, 350, 0.5f, 0},
        {"across 180", 179, -179, 0.5f, 180},
        {"the short way of 200 degrees", 0, 200, 0.5f, -80},
        {"whole turns apart: no turn", 45, 765, 0.5f, 45},
        {"exactly the start at w 0", 123.456f, -300.5f, 0, 123.456f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(angleLerp(c.a, c.b, c.w), c.expected, 1e-4f);
        EXPECT_EQ(angleLerp(Vec3{c.a, 0, c.a}, Vec3{c.b, 0, c.b}, c.w).x, angleLerp(c.a, c.b, c.w));
    }
    // The table's check allows 1e-4 of slack, so the same angles are compared again here without
    // any.
    EXPECT_EQ(angleLerp(123.456f, -300.5f, 0), 123.456f) << "exact at w = 0";
}

TEST(Lerp, BlendsEveryFieldOfAVertex) {
    Vertex a;
    a.position = {0, 2, 4};
    a.normal = {1, 0, 0};
    a.u = 0;
    a.v = 1;
    a.colour = {0, 0, 0, 0};
    Vertex b;
    b.position = {4, 2, 0};
    b.normal = {0, 1, 0};
    b.u = 1;
    b.v = 0;
    b.colour = {1, 0.5f, 0.25f, 1};
    const Vertex half = lerp(a, b, 0.5f);
    EXPECT_EQ(half.position, (Vec3{2, 2, 2}));
    // The blended normal is not scaled back to unit length: halfway between these two unit vectors
    // it is about 0.71 long.
    EXPECT_EQ(half.normal, (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(half.u, 0.5f);
    EXPECT_EQ(half.v, 0.5f);
    EXPECT_EQ(half.colour, (Color4{0.5f, 0.25f, 0.125f, 0.5f}));
    const Vertex start = lerp(a, b, 0);
    EXPECT_EQ(start.position, a.position);
    EXPECT_EQ(start.normal, a.normal);
    EXPECT_EQ(start.colour, a.colour);
}

}  // namespace
}  // namespace demo
