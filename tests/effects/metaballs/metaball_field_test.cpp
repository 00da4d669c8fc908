// MetaballField: values, inside flags, ball motion and the noise paint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/metaballs/metaball_field.h"
#include "sim/gradient_noise.h"
#include "sim/linear_curve.h"
#include "sim/min_std_random.h"

namespace demo {
namespace {

const Color4 kBlack{0, 0, 0, 1};
const Color4 kBlue{0.5f, 0.5f, 1, 1};

/// Σ strength ÷ d² in double precision, the reference for the field's floats.
double expectedValue(const Vec3& p, const std::vector<Metaball>& balls) {
    double sum = 0.0;
    for (const Metaball& ball : balls) {
        const double dx = p.x - ball.position.x;
        const double dy = p.y - ball.position.y;
        const double dz = p.z - ball.position.z;
        sum += ball.strength / (dx * dx + dy * dy + dz * dz);
    }
    return sum;
}

// The effect's grid (38 cells, side 6) with two resting balls.
class MetaballFieldTest : public ::testing::Test {
  protected:
    MetaballFieldTest() : field(1.0f, 38, 6.0f, kBlack, kBlue) {}
    void addBall(const Vec3& centre, float strength) {
        curves.push_back(std::make_unique<LinearCurve>(centre, Vec3{0, 0, 0}));
        field.balls.push_back({Vec3{0, 0, 0}, curves.back().get(), strength});
    }
    MetaballField field;
    std::vector<std::unique_ptr<LinearCurve>> curves;
};

TEST_F(MetaballFieldTest, ValueIsTheSumOfStrengthOverSquaredDistance) {
    addBall({0.3f, -0.2f, 0.1f}, 0.25f);
    addBall({-1.1f, 0.7f, 0.4f}, 0.15f);
    field.tick();
    struct Case {
        std::uint32_t x, y, z;
    };
    // Near the first ball, between the two, near the second, a corner, a face.
    const Case cases[] = {{21, 18, 20}, {15, 21, 20}, {12, 23, 22}, {0, 0, 0}, {38, 19, 5}};
    for (const Case& c : cases) {
        const GridPoint& p = field.pointAt(c.x, c.y, c.z);
        const double expected = expectedValue(p.position, field.balls);
        EXPECT_NEAR(p.value, expected, 1e-5 * expected) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(p.inside, p.value > 1.0f);
    }
    // The whole grid agrees with its threshold.
    for (const GridPoint& p : field.points) ASSERT_EQ(p.inside, p.value > field.isoLevel);
}

TEST_F(MetaballFieldTest, InsideIsStrictlyAboveTheLevelAndACentreOnAPointIsInfinite) {
    // On a grid of 2 cells and side 2 the points sit at −1, 0 and 1: a ball of
    // strength 1 at the middle point gives exactly 1 at distance 1.
    MetaballField small(1.0f, 2, 2.0f, kBlack, kBlue);
    LinearCurve still({0, 0, 0}, {0, 0, 0});
    small.balls.push_back({Vec3{0, 0, 0}, &still, 1.0f});
    small.tick();
    const GridPoint& centre = small.pointAt(1, 1, 1);
    EXPECT_EQ(centre.value, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(centre.inside);
    EXPECT_EQ(small.pointAt(2, 1, 1).value, 1.0f);
    EXPECT_FALSE(small.pointAt(2, 1, 1).inside) << "a value equal to the level is outside";
    EXPECT_EQ(small.pointAt(2, 2, 1).value, 0.5f);
    for (const GridPoint& p : small.points) EXPECT_FALSE(std::isnan(p.value));
}

TEST_F(MetaballFieldTest, WithoutBallsEveryValueIsZeroAndOutside) {
    field.tick();
    for (const GridPoint& p : field.points) {
        ASSERT_EQ(p.value, 0.0f);
        ASSERT_FALSE(p.inside);
    }
}

TEST_F(MetaballFieldTest, ABallOutsideTheGridStillAddsToItsPoints) {
    addBall({5.0f, 0.0f, 0.0f}, 0.2f);
    field.tick();
    // Point (3, 0, 0) of the grid is 2 units from the ball.
    EXPECT_NEAR(field.pointAt(38, 19, 19).value, 0.2f / 4.0f, 1e-7f);
    EXPECT_GT(field.pointAt(0, 19, 19).value, 0.0f);
}

TEST_F(MetaballFieldTest, PathsAreReadAtTheTicksRunBeforeEachTick) {
    LinearCurve moving({-1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.25f});
    field.balls.push_back({Vec3{9, 9, 9}, &moving, 0.2f});
    EXPECT_EQ(field.balls[0].position, (Vec3{9, 9, 9})) << "nothing moves before the first tick";
    field.tick();
    EXPECT_EQ(field.balls[0].position, (Vec3{-1.0f, 0.0f, 0.0f})) << "first tick reads tick 0";
    field.tick();
    field.tick();
    EXPECT_EQ(field.balls[0].position, (Vec3{0.0f, 0.0f, 0.5f})) << "third tick reads tick 2";
    EXPECT_EQ(field.tickCount, 3u);
    // The values follow the ball: the peak is at the grid point nearest (0, 0, 0.5).
    const GridPoint& near = field.pointAt(19, 19, 22);
    EXPECT_NEAR(near.value, expectedValue(near.position, field.balls), 1e-3);
    EXPECT_TRUE(near.inside);
}

TEST(MetaballFieldPaint, ColoursComeFromTheSeededNoiseAndNeverChange) {
    MetaballField first(1.0f, 38, 6.0f, kBlack, kBlue);
    MetaballField second(1.0f, 38, 6.0f, kBlack, kBlue);
    MinStdRandom random;
    random.seed(123456789);
    const GradientNoise3 noise(256, random);

    float lowest = 1.0f;
    float highest = 0.0f;
    for (std::size_t i = 0; i < first.points.size(); ++i) {
        const GridPoint& p = first.points[i];
        ASSERT_EQ(p.colour, second.points[i].colour) << "point " << i;
        // w runs from black (0) to light blue (1); red and green are w / 2, blue w.
        const float w = p.colour.b;
        ASSERT_NEAR(p.colour.r, 0.5f * w, 1e-6f);
        ASSERT_EQ(p.colour.r, p.colour.g);
        ASSERT_EQ(p.colour.a, 1.0f);
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    // A real marble, not a flat colour.
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);

    struct Case {
        std::uint32_t x, y, z;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{7, 30, 12}, Case{38, 38, 38}, Case{19, 3, 25}}) {
        const GridPoint& p = first.pointAt(c.x, c.y, c.z);
        const float w = (noise.evaluate(p.position * 2.37f) + 1.0f) * 0.5f;
        EXPECT_NEAR(p.colour.b, w, 1e-6f) << c.x << "," << c.y << "," << c.z;
    }

    // Balls moving through the field leave its colours alone.
    LinearCurve moving({-2, 0, 0}, {0.1f, 0, 0});
    first.balls.push_back({Vec3{}, &moving, 0.3f});
    for (int t = 0; t < 5; ++t) first.tick();
    for (std::size_t i = 0; i < first.points.size(); ++i)
        ASSERT_EQ(first.points[i].colour, second.points[i].colour);
}

}  // namespace
}  // namespace demo
