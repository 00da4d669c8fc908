/*
 * Runs single passes of two position constraints on plain vectors, without a particle system. Both
 * constraints hold pointers to positions and write through them in satisfy(), so each test sets
 * the positions, calls satisfy() once and reads the same variables back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "sim/distance_constraint.h"
#include "sim/pin_constraint.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

struct DistanceCase {
    Vec3 a, b;
    float rest, tolerance;
    Vec3 expectedA, expectedB;

    // The two ends after one satisfy() on copies of a and b.
    std::pair<Vec3, Vec3> afterOnePass() const {
        // The constraint needs mutable ends, so it works on locals; the case keeps its starting
        // positions for comparison. The pair copies the ends out before the locals go.
        Vec3 endA = a, endB = b;
        DistanceConstraint constraint(&endA, &endB, rest, tolerance);
        constraint.satisfy();
        return {endA, endB};
    }
};

TEST(DistanceConstraint, MovesEachEndHalfTheErrorAlongTheLineBetweenThem) {
    const DistanceCase cases[] = {
        {{0, 0, 0}, {3, 0, 0}, 1.0f, 0.0f, {1, 0, 0}, {2, 0, 0}},  // too far: pulled in by 1 each
        {{0, 0, 0}, {0, 0.5f, 0}, 1.0f, 0.0f, {0, -0.25f, 0}, {0, 0.75f, 0}},  // too near: pushed
                                                                               // out
        {{1, 1, 1},
         {3, 4, 7},
         5.0f,
         0.1f,
         {1 + 2 / 7.0f, 1 + 3 / 7.0f, 1 + 6 / 7.0f},
         {3 - 2 / 7.0f, 4 - 3 / 7.0f, 7 - 6 / 7.0f}},  // |d| = 7, error 2
    };
    for (const DistanceCase& c : cases) {
        const auto [a, b] = c.afterOnePass();
        EXPECT_TRUE(vec3Near(a, c.expectedA, 1e-6f));
        EXPECT_TRUE(vec3Near(b, c.expectedB, 1e-6f));
        // The pass restores the rest length itself, not merely a length within the tolerance: the
        // third case has tolerance 0.1, yet 7 must become 5.
        EXPECT_NEAR(std::sqrt(lengthSquared(a - b)), c.rest, 1e-6f);
    }
}

TEST(DistanceConstraint, ErrorWithinTheToleranceLeavesBothEndsUntouched) {
    // The expected ends stay empty because these cases are compared with their own starting
    // positions. In the first, 1.25 − 1 = 0.25 is exact in floats, so it pins down that an error
    // equal to the tolerance counts as inside.
    const DistanceCase cases[] = {
        {{0, 0, 0}, {1.25f, 0, 0}, 1.0f, 0.25f, {}, {}},  // error exactly at the tolerance
        {{0, 0, 0}, {0, 0.9f, 0}, 1.0f, 0.2f, {}, {}},    // compressed, inside
        {{2, 2, 2}, {2, 2, 2}, 0.0f, 0.02f, {}, {}},      // coincident ends, rest 0: no division
    };
    for (const DistanceCase& c : cases) {
        const auto [a, b] = c.afterOnePass();
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

#ifndef NDEBUG
TEST(DistanceConstraintDeathTest, CoincidentEndsBeyondTheToleranceAreCaughtInDebugBuilds) {
    Vec3 a{1, 1, 1}, b{1, 1, 1};
    // The error is 1, well over 0.02, but a zero-length difference gives no direction to move
    // along.
    DistanceConstraint constraint(&a, &b, 1.0f, 0.02f);
    EXPECT_DEATH(constraint.satisfy(), "ends coincide");
}
#endif

TEST(PinConstraint, PutsThePositionBackOnItsAnchor) {
    Vec3 position{1, 2, 3};
    // The same variable serves as anchor and target, so the pin must keep its own copy of the
    // anchor; a reference to it would follow the move to (5, 5, 5).
    PinConstraint pin(position, &position);
    position = {5, 5, 5};
    pin.satisfy();
    EXPECT_EQ(position, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace demo
