/*
 * Checks the curves that turn a tick into a vector or a number: linear, Hermite and its tangent,
 * sine, and the two that wrap other curves, loop and sequence. The wrappers are tested with a
 * curve that echoes the tick it receives, which exposes how they map outer to local time. The
 * Hermite curves are compared with a reference computed in double precision. A later test chains
 * Hermite segments in a sequence inside a loop, where the joins depend on all three agreeing about
 * local time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/angles.h"
#include "sim/hermite_curve.h"
#include "sim/linear_curve.h"
#include "sim/loop_curve.h"
#include "sim/sequence_curve.h"
#include "sim/sine_curve.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

// Starts from 99 in each component, so a curve that fails to write its output can't pass by
// matching a zero.
Vec3 at(const Curve& curve, std::uint32_t tick) {
    Vec3 out{99.0f, 99.0f, 99.0f};
    curve.evaluate(out, tick);
    return out;
}

// Reports the local tick it was evaluated at and which curve it is.
class TickEcho : public Curve {
  public:
    explicit TickEcho(float id) : id(id) {}
    // The tick lands in x and the id in y, so one comparison shows both which curve was played and
    // at what local time.
    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        out = {static_cast<float>(tick), id, 0.0f};
        return out;
    }
    float id;
};

TEST(Curve, BaseCurveLeavesTheOutputAlone) {
    const Curve curve;
    Vec3 out{1.0f, 2.0f, 3.0f};
    // The returned reference is the caller's own object, not a copy.
    EXPECT_EQ(&curve.evaluate(out, 7), &out);
    EXPECT_EQ(out, (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(ScalarCurve{}.evaluate(7), 0.0f);
}

TEST(LinearCurve, StartsAtItsStartAndMovesByItsRatePerTick) {
    const LinearCurve curve({1.0f, 2.0f, 3.0f}, {0.5f, 0.0f, -1.0f});
    Vec3 out;
    EXPECT_EQ(&curve.evaluate(out, 4), &out);
    // At tick 4 x is 1 + 4 * 0.5 = 3 and z is 3 - 4 = -1, both exact in float.
    EXPECT_EQ(out, (Vec3{3.0f, 2.0f, -1.0f}));
    EXPECT_EQ(at(curve, 0), (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST(LinearCurve, TakesTheTickAsAnUnsignedNumber) {
    const LinearCurve curve({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    // 4294967295 has no exact float and rounds to 4294967296. Read as a signed number the tick
    // would give -1.
    EXPECT_EQ(at(curve, 0xFFFFFFFFu).x, 4294967296.0f);
}

// Reference: the Hermite basis written out, h00 p0 + h10 t0 + h01 p1 + h11 t1
// and its derivative, in double precision.
struct HermitePath {
    Vec3 p0, t0, p1, t1;
    std::uint32_t duration;

    // s is tick / duration, 0 at p0 and 1 at p1; larger values continue the same cubic.
    Vec3 position(double s) const {
        const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
        const double h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
        return blend(h00, h10, h01, h11);
    }
    // The weights are the derivatives of those in position, in the same order. At s = 0 they are
    // 0, 1, 0, 0 and give t0; at s = 1 they are 0, 0, 0, 1 and give t1.
    Vec3 tangent(double s) const {
        return blend(6 * s * s - 6 * s, 3 * s * s - 4 * s + 1, -6 * s * s + 6 * s,
                     3 * s * s - 2 * s);
    }
    // Sums in double and rounds to float once at the end, so the reference adds little error of
    // its own to the tolerances.
    Vec3 blend(double w0, double w1, double w2, double w3) const {
        auto mix = [&](float a, float b, float c, float d) {
            return static_cast<float>(w0 * a + w1 * b + w2 * c + w3 * d);
        };
        return {mix(p0.x, t0.x, p1.x, t1.x), mix(p0.y, t0.y, p1.y, t1.y),
                mix(p0.z, t0.z, p1.z, t1.z)};
    }
};

class HermiteCurveTest : public ::testing::Test {
  protected:
    const HermitePath simple{{0, 0, 0}, {0, 1, 0}, {1, 4, 0}, {0, 1, 0}, 4};
    const HermitePath twisted{{1, -2, 3}, {4, 0, -5}, {-3, 2, 0.5f}, {-1, 6, 2}, 50};

    static HermiteCurve position(const HermitePath& p) {
        return {p.p0, p.t0, p.p1, p.t1, p.duration};
    }
    static HermiteTangentCurve tangent(const HermitePath& p) {
        return {p.p0, p.t0, p.p1, p.t1, p.duration};
    }
};

TEST_F(HermiteCurveTest, RunsFromP0ToP1OverItsDurationAndKeepsGoingPastIt) {
    const HermiteCurve curve = position(simple);
    EXPECT_EQ(at(curve, 0), simple.p0);
    EXPECT_EQ(at(curve, 4), simple.p1);
    // Tick 8 of 4 is s = 2, where the weights are 5, 2, -4 and 4: x = -4 * 1 and y = 2 * 1 - 4 * 4
    // + 4 * 1 = -10.
    EXPECT_EQ(at(curve, 8), (Vec3{-4.0f, -10.0f, 0.0f})) << "no clamping at s = 1";
}

TEST_F(HermiteCurveTest, FollowsTheHermiteBasisAtEveryTickInsideAndBeyond) {
    const HermiteCurve curve = position(twisted);
    // Runs to s = 1.5. The divisor 50.0 has to equal the duration of twisted.
    for (std::uint32_t tick = 0; tick <= 75; ++tick) {
        EXPECT_TRUE(vec3Near(at(curve, tick), twisted.position(tick / 50.0), 2e-5f))
            << "tick " << tick;
    }
}

TEST_F(HermiteCurveTest, TangentGivesT0AndT1AtTheEndsInUnitsPerSegment) {
    const HermiteTangentCurve curve = tangent(simple);
    EXPECT_EQ(at(curve, 0), simple.t0);
    EXPECT_EQ(at(curve, 4), simple.t1);
    // At s = 2 the derivative weights are 12, 5, -12 and 8, so y = 5 - 48 + 8 = -35.
    EXPECT_EQ(at(curve, 8), (Vec3{-12.0f, -35.0f, 0.0f}));
    const HermiteTangentCurve slope = tangent(twisted);
    for (std::uint32_t tick = 0; tick <= 75; ++tick) {
        EXPECT_TRUE(vec3Near(at(slope, tick), twisted.tangent(tick / 50.0), 5e-5f))
            << "tick " << tick;
    }
}

// The tangent is d/ds, so one tick of travel is the tangent ÷ duration.
TEST_F(HermiteCurveTest, TangentTimesTickLengthMatchesTheStepOfThePath) {
    const HermiteCurve path = position(twisted);
    const HermiteTangentCurve slope = tangent(twisted);
    for (std::uint32_t tick = 1; tick < 50; ++tick) {
        // The difference spans two ticks, so it is halved and multiplied by the 50 ticks of the
        // segment to get units per segment. It only approximates the slope, hence the wider
        // tolerance. The loop starts at 1 because tick - 1 would wrap around at 0.
        const Vec3 central = (at(path, tick + 1) - at(path, tick - 1)) * (50.0f / 2.0f);
        EXPECT_TRUE(vec3Near(at(slope, tick), central, 2e-2f)) << "tick " << tick;
    }
}

TEST(LoopCurve, RepeatsTheInnerCurvesFirstPeriodTicks) {
    TickEcho inner(1.0f);
    const LoopCurve loop(&inner, 120);
    struct Case {
        std::uint32_t tick, local;
    };
    // Covers both sides of the wrap at 120 and the largest tick: 4294967295 mod 120 is 15.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{119, 119}, Case{120, 0}, Case{121, 1},
                         Case{240, 0}, Case{0xFFFFFFFFu, 15}}) {
        EXPECT_EQ(at(loop, c.tick), (Vec3{static_cast<float>(c.local), 1.0f, 0.0f})) << c.tick;
    }
}

TEST(SequenceCurve, PlaysEachSegmentInItsOwnLocalTime) {
    TickEcho c1(1.0f), c2(2.0f);
    SequenceCurve sequence;
    sequence.append(&c1, 4);
    // A segment of zero ticks adds no entries and no time, so the next one still starts at tick 4.
    sequence.append(&c2, 0);
    sequence.append(&c2, 4);
    ASSERT_EQ(sequence.length(), 8u);
    ASSERT_EQ(sequence.entries.size(), 8u);

    struct Case {
        std::uint32_t tick;
        Vec3 expected;
    };
    for (const Case& c :
         {Case{0, {0, 1, 0}}, Case{3, {3, 1, 0}}, Case{4, {0, 2, 0}}, Case{7, {3, 2, 0}}}) {
        EXPECT_EQ(at(sequence, c.tick), c.expected) << c.tick;
    }
}

TEST(SequenceCurve, SameCurveAppendedTwiceRestartsItsLocalTime) {
    TickEcho c(1.0f);
    SequenceCurve sequence;
    sequence.append(&c, 3);
    sequence.append(&c, 2);
    std::vector<float> local;
    for (std::uint32_t tick = 0; tick < sequence.length(); ++tick)
        local.push_back(at(sequence, tick).x);
    EXPECT_EQ(local, (std::vector<float>{0, 1, 2, 0, 1}));
    // There is one entry per tick, and it keeps the tick its segment began at. Local time is the
    // difference: tick 4 gives 4 - 3 = 1.
    EXPECT_EQ(sequence.entries[3].startTick, 3u);
}

// Hermite segments whose duration equals their tick count join without a
// jump, and a loop over the whole sequence closes it.
TEST(SequenceCurve, HermiteSegmentsJoinWithoutAJumpAndLoopBackToTheStart) {
    const Vec3 a{0, 0, 0}, b{2, 1, -1}, c{-1, 3, 2}, ta{1, 0, 0}, tb{0, 1, 0}, tc{0, 0, 1};
    // Each segment starts with the point and tangent the one before ended with, and the last
    // returns to a and ta.
    HermiteCurve first(a, ta, b, tb, 5), second(b, tb, c, tc, 5), closing(c, tc, a, ta, 5);
    SequenceCurve path;
    path.append(&first, 5);
    path.append(&second, 5);
    path.append(&closing, 5);
    const LoopCurve loop(&path, path.length());

    // Tick 5 is the end of first but already local tick 0 of second in the path, so this compares
    // the two sides of the join.
    EXPECT_TRUE(vec3Near(at(first, 5), at(path, 5), 1e-6f));
    EXPECT_TRUE(vec3Near(at(second, 5), at(path, 10), 1e-6f));
    EXPECT_EQ(at(loop, 5), b);
    EXPECT_EQ(at(loop, 10), c);
    // 15 mod 15 is 0, which is the start again; below, 19 mod 15 is 4.
    EXPECT_EQ(at(loop, 15), a);
    EXPECT_EQ(at(loop, 19), at(path, 4));
}

#ifndef NDEBUG
// Two ticks were appended, so 0 and 1 are valid and 2 is the first past the end. The check is
// expected only in builds without NDEBUG, hence the guard around the test.
TEST(SequenceCurveDeathTest, EvaluatingPastTheEndIsCaughtInDebugBuilds) {
    TickEcho c(1.0f);
    SequenceCurve sequence;
    sequence.append(&c, 2);
    EXPECT_DEATH(at(sequence, 2), "past the end");
}
#endif

TEST(SineCurve, FullTurnOfTwoPiAmplitude) {
    const SineCurve curve(kTwoPi, 0.0f, 300);
    struct Case {
        std::uint32_t tick;
        float expected;
    };
    // Ticks 75 and 225 are a quarter and three quarters of the period, the peak and the trough.
    // 375 wraps to 75.
    for (const Case c : {Case{0, 0.0f}, Case{75, kTwoPi}, Case{150, 0.0f}, Case{225, -kTwoPi},
                         Case{300, 0.0f}, Case{375, kTwoPi}}) {
        EXPECT_NEAR(curve.evaluate(c.tick), c.expected, 1e-6f) << c.tick;
    }
}

TEST(SineCurve, AddsTheOffsetAndReducesTheTickModuloThePeriod) {
    const SineCurve curve(2.0f, 5.0f, 4);
    // 5 + 2 * sin at quarter turns gives 5, 7, 5, 3, and the second four ticks repeat them.
    const float expected[] = {5.0f, 7.0f, 5.0f, 3.0f};
    for (std::uint32_t tick = 0; tick < 8; ++tick)
        EXPECT_NEAR(curve.evaluate(tick), expected[tick % 4], 1e-6f);

    const SineCurve twist(kTwoPi, 0.0f, 300);
    // Exact equality needs the tick reduced as an integer: converted to float first, a number this
    // large would lose its low digits.
    EXPECT_EQ(twist.evaluate(0xFFFFFFFFu), twist.evaluate(195)) << "4294967295 mod 300 = 195";
}

}  // namespace
}  // namespace demo
