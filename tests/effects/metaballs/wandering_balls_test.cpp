// The Metaballs' ten balls: their seeded draws, closed paths and strengths.
#include <gtest/gtest.h>

#include "effects/metaballs/closed_path.h"
#include "effects/metaballs/wandering_balls.h"
#include "sim/min_std_random.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

Vec3 at(const Curve& curve, std::uint32_t tick) {
    Vec3 out;
    return curve.evaluate(out, tick);
}

// A small field is enough: the balls do not depend on the grid.
class WanderingBallsTest : public ::testing::Test {
  protected:
    WanderingBallsTest()
        : field(1.0f, 1, 6.0f, {0, 0, 0, 1}, {1, 1, 1, 1}), paths(addWanderingBalls(field)) {}
    MetaballField field;
    std::vector<std::unique_ptr<ClosedPath>> paths;
};

TEST_F(WanderingBallsTest, TenBallsWithStrengthsBetweenOneAndThreeTenths) {
    ASSERT_EQ(field.balls.size(), 10u);
    for (const Metaball& ball : field.balls) {
        EXPECT_GT(ball.strength, 0.1f);
        EXPECT_LT(ball.strength, 0.3f);
        EXPECT_EQ(ball.position, (Vec3{0, 0, 0})) << "balls move only when the field ticks";
    }
}

TEST_F(WanderingBallsTest, EachBallTakesThirtyOneDrawsInOrder) {
    // Ball k starts at draws 31k .. 31k + 2 and ends with its strength at 31k + 30.
    MinStdRandom g;
    g.seed(123456789);
    for (const Metaball& ball : field.balls) {
        const Vec3 start = drawVector(g, 4.0, -2.0);
        for (int i = 0; i < 27; ++i) g.next();
        const auto strength = static_cast<float>(g.next() * 0.2 + 0.1);
        EXPECT_EQ(at(*ball.path, 0), start);
        EXPECT_EQ(ball.strength, strength);
    }
}

TEST_F(WanderingBallsTest, PathsAreClosedLoopsOf250TicksThatStayNearTheMiddle) {
    for (const Metaball& ball : field.balls) {
        const Vec3 start = at(*ball.path, 0);
        EXPECT_TRUE(testing::vec3Near(at(*ball.path, 250), start, 0.0f));
        EXPECT_TRUE(testing::vec3Near(at(*ball.path, 500 + 37), at(*ball.path, 37), 0.0f));
        // Just before the lap ends the closing segment is about to reach the start.
        EXPECT_TRUE(testing::vec3Near(at(*ball.path, 249), start, 0.2f));
        // The knots lie in (−2, 2)³; tangents of up to 2 per segment overshoot a little.
        for (std::uint32_t t = 0; t < 250; ++t) {
            const Vec3 p = at(*ball.path, t);
            ASSERT_LT(std::abs(p.x), 3.5f);
            ASSERT_LT(std::abs(p.y), 3.5f);
            ASSERT_LT(std::abs(p.z), 3.5f);
        }
    }
}

TEST_F(WanderingBallsTest, SameSeedSamePaths) {
    MetaballField again(1.0f, 1, 6.0f, {0, 0, 0, 1}, {1, 1, 1, 1});
    const auto againPaths = addWanderingBalls(again);
    ASSERT_EQ(again.balls.size(), field.balls.size());
    for (std::size_t i = 0; i < field.balls.size(); ++i) {
        EXPECT_EQ(again.balls[i].strength, field.balls[i].strength);
        for (std::uint32_t t : {0u, 49u, 50u, 123u, 249u})
            EXPECT_EQ(at(*again.balls[i].path, t), at(*field.balls[i].path, t));
    }
}

TEST(ClosedPath, PassesEveryKnotWithItsTangentAndClosesSmoothly) {
    const Knot knots[] = {{{0, 0, 0}, {1, 0, 0}}, {{2, 1, 0}, {0, 1, 0}}, {{1, -1, 3}, {0, 0, -1}}};
    constexpr std::uint32_t kTicks = 1000;  // fine steps, so a step approximates the tangent
    const ClosedPath path(knots, kTicks);
    for (std::uint32_t k = 0; k <= 3; ++k) {
        const Knot& knot = knots[k % 3];
        const std::uint32_t joint = k * kTicks;
        EXPECT_TRUE(testing::vec3Near(at(path, joint), knot.point, 0.0f));
        if (joint == 0) continue;
        // Steps either side of the joint, per segment: both the knot's tangent.
        EXPECT_TRUE(testing::vec3Near((at(path, joint) - at(path, joint - 1)) * kTicks,
                                      knot.tangent, 0.03f));
        EXPECT_TRUE(testing::vec3Near((at(path, joint + 1) - at(path, joint)) * kTicks,
                                      knot.tangent, 0.03f));
    }
}

}  // namespace
}  // namespace demo
