/*
 * Exercises gravity and springs by calling exert() directly and reading the force it leaves on
 * each particle; nothing is integrated, so positions stay where the test put them. A fixture
 * supplies two particles, and place() must run before a force is exerted, because it connects them
 * to their positions. Forces accumulate, which is why several tests start from a nonzero force or
 * exert twice.
 */
#include <gtest/gtest.h>

#include "sim/gravity.h"
#include "sim/spring.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

// Two particles at positions pa and pb with preset forces.
class TwoParticles : public ::testing::Test {
  protected:
    // Rebuilds both particles from scratch, at rest and with zero force, so a loop can call it
    // once per case without carrying over forces. Any mass or force a test wants must be set
    // afterwards. The particles point at pa and pb in the fixture, not at the arguments, which may
    // be temporaries.
    void place(const Vec3& a, const Vec3& b, bool aFixed = false, bool bFixed = false) {
        pa = a;
        pb = b;
        first = Particle{a, 1.0f, &pa, 1.0f, {}, aFixed, 0.0f};
        second = Particle{b, 1.0f, &pb, 1.0f, {}, bFixed, 0.0f};
    }

    Vec3 pa, pb;
    Particle first, second;
};

TEST_F(TwoParticles, GravityAddsMassTimesTheSharedAcceleration) {
    place({0, 0, 0}, {1, 0, 0});
    first.mass = 0.5f;
    first.force = {1, 1, 1};
    second.mass = 2.0f;
    Vec3 g{0, -3, 0};
    Gravity onFirst(&first, &g), onSecond(&second, &g);
    onFirst.exert();
    onSecond.exert();
    // Only y changes: 1 + 0.5 × (−3) = −0.5.
    EXPECT_EQ(first.force, (Vec3{1, -0.5f, 1})) << "adds to what is there";
    EXPECT_EQ(second.force, (Vec3{0, -6, 0}));

    g = {1, 0, 0};  // read afresh at every exert
    onSecond.exert();
    // The earlier −6 in y remains, and the changed vector adds 2 × 1 in x; the force object must
    // therefore keep the pointer to g rather than its value.
    EXPECT_EQ(second.force, (Vec3{2, -6, 0}));
}

TEST_F(TwoParticles, SpringAtExactlyItsRestLengthExertsNothing) {
    place({0, 0, 0}, {0, 2, 0});
    first.force = {1, 2, 3};
    // The numbers are rest length, stretch stiffness and compression stiffness. Both stiffnesses
    // are nonzero, so the zero result comes from the length alone.
    Spring spring(&first, &second, 2.0f, 5.0f, 5.0f);
    spring.exert();
    EXPECT_EQ(first.force, (Vec3{1, 2, 3}));
    EXPECT_EQ(second.force, (Vec3{0, 0, 0}));
}

struct SpringCase {
    bool aFixed, bFixed;
    float expectedOnA;  // along +x, from a towards b; b gets the opposite
};

// Stretched by 1 with stiffness 5: ±5, doubled to ±10 when either end is fixed.
TEST_F(TwoParticles, StretchedSpringPullsTheEndsTogetherTwiceAsHardWhenAnchored) {
    // The last row shows that the doubling happens once: two fixed ends give 10, not 20.
    const SpringCase cases[] = {
        {false, false, 5.0f},
        {true, false, 10.0f},
        {false, true, 10.0f},
        {true, true, 10.0f},
    };
    for (const SpringCase& c : cases) {
        // Length 3 against rest length 2 gives the stretch of 1; placing again also clears the
        // forces of the previous case.
        place({0, 0, 0}, {3, 0, 0}, c.aFixed, c.bFixed);
        Spring spring(&first, &second, 2.0f, 5.0f, 0.0f);
        spring.exert();
        EXPECT_FLOAT_EQ(first.force.x, c.expectedOnA) << c.aFixed << c.bFixed;
        EXPECT_FLOAT_EQ(second.force.x, -c.expectedOnA) << c.aFixed << c.bFixed;
    }
}

// |d| = 7, so the force is stiffness × error along (2, 3, 6) / 7.
TEST_F(TwoParticles, SpringForceRunsAlongTheLineBetweenTheEnds) {
    place({1, 1, 1}, {3, 4, 7});
    // Length 7 minus rest 5 is an error of 2, times 1.5 gives a force of 3, hence the factor 3/7
    // on (2, 3, 6).
    Spring stretched(&first, &second, 5.0f, 1.5f, 0.0f);
    stretched.exert();
    EXPECT_TRUE(vec3Near(first.force, Vec3{2, 3, 6} * (3.0f / 7.0f), 1e-6f));
    EXPECT_TRUE(vec3Near(second.force, Vec3{2, 3, 6} * (-3.0f / 7.0f), 1e-6f));
}

TEST_F(TwoParticles, CompressedSpringPushesApartWithItsCompressionStiffness) {
    place({0, 0, 0}, {0, 0, 1});
    // Compressed by 2, so the force is 2 × 0.5 = 1. Using the stretch stiffness of 100 by mistake
    // would give 200.
    Spring spring(&first, &second, 3.0f, 100.0f, 0.5f);
    spring.exert();
    EXPECT_FLOAT_EQ(first.force.z, -1.0f);
    EXPECT_FLOAT_EQ(second.force.z, 1.0f);
}

TEST_F(TwoParticles, RopeWithZeroCompressionStiffnessDoesNotPush) {
    place({0, 0, 0}, {0, 0, 1});
    Spring rope(&first, &second, 3.0f, 5.0f, 0.0f);
    rope.exert();
    EXPECT_EQ(first.force, (Vec3{0, 0, 0}));
    EXPECT_EQ(second.force, (Vec3{0, 0, 0}));
}

#ifndef NDEBUG
using TwoParticlesDeathTest = TwoParticles;

TEST_F(TwoParticlesDeathTest, SpringWithCoincidentEndsIsCaughtInDebugBuilds) {
    place({1, 1, 1}, {1, 1, 1});
    Spring spring(&first, &second, 1.0f, 5.0f, 5.0f);
    // The statement runs in a child process, so the particles here keep their zero forces for the
    // check at the end.
    EXPECT_DEATH(spring.exert(), "ends coincide");
    Spring slack(&first, &second, 0.0f, 5.0f, 5.0f);
    slack.exert();  // at its rest length 0: no direction needed
    EXPECT_EQ(first.force, (Vec3{0, 0, 0}));
}
#endif

}  // namespace
}  // namespace demo
