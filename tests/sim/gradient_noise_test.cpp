// GradientNoise in two and three dimensions: its tables, how it consumes the
// generator, and its values against a plain double-precision reference.
#include "sim/gradient_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "sim/shuffle.h"

namespace demo {
namespace {

MinStdRandom seeded(std::int32_t seed) {
    MinStdRandom g;
    g.seed(seed);
    return g;
}

// The noise recomputed from its tables in double precision: the corner
// (X, Y, Z) has gradient P[(Z + P[(Y + P[X mod N]) mod N]) mod N] (mathematical
// mod), dotted with p − corner, and the corners are weighted by the product of
// the smoothsteps.
template <std::size_t D>
double reference(const GradientNoise<D>& noise, const std::array<double, D>& p) {
    const auto n = static_cast<std::int64_t>(noise.size);
    auto mod = [n](std::int64_t x) { return static_cast<std::size_t>(((x % n) + n) % n); };
    double result = 0.0;
    for (std::uint32_t c = 0; c < (1u << D); ++c) {
        std::int64_t h = 0;
        double weight = 1.0;
        double dotProduct = 0.0;
        std::array<double, D> delta{};
        for (std::size_t i = 0; i < D; ++i) {
            const double lower = std::floor(p[i]);
            const int bit = (c >> i) & 1;
            h = noise.permutation[mod(static_cast<std::int64_t>(lower) + bit + h)];
            const double f = p[i] - lower;
            const double s = f * f * (3.0 - 2.0 * f);
            weight *= bit ? s : 1.0 - s;
            delta[i] = p[i] - (lower + bit);
        }
        for (std::size_t i = 0; i < D; ++i) dotProduct += delta[i] * noise.gradients[h][i];
        result += weight * dotProduct;
    }
    return result;
}

template <typename Noise>
class GradientNoiseTest : public ::testing::Test {
  protected:
    static constexpr std::size_t D = std::tuple_size_v<typename Noise::Point>;
    using Point = typename Noise::Point;

    // Point from up to three coordinates, the unused ones dropped.
    static Point at(float x, float y, float z) {
        const float all[3] = {x, y, z};
        Point p{};
        std::copy_n(all, D, p.begin());
        return p;
    }

    Noise noise{256, seeded(123456789)};
};

using Members = ::testing::Types<GradientNoise2, GradientNoise3>;
TYPED_TEST_SUITE(GradientNoiseTest, Members);

TYPED_TEST(GradientNoiseTest, TablesAreAPermutationAndUnitGradients) {
    std::vector<std::int32_t> sorted = this->noise.permutation;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> identity(256);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(this->noise.permutation, identity);
    ASSERT_EQ(this->noise.gradients.size(), 256u);
    for (const auto& g : this->noise.gradients) {
        float lengthSquared = 0.0f;
        for (float component : g) lengthSquared += component * component;
        EXPECT_NEAR(lengthSquared, 1.0f, 1e-6f);
    }
}

// Gradients from the first D·N draws in order x, y (, z); the shuffle from the
// next N − 1; the caller's generator stays where it was.
TYPED_TEST(GradientNoiseTest, ConsumesTheCopiedGeneratorInTableOrder) {
    constexpr std::size_t D = TestFixture::D;
    MinStdRandom caller = seeded(987654321);
    const TypeParam noise(256, caller);
    EXPECT_EQ(caller.state, 987654321);

    MinStdRandom g = caller;
    for (std::size_t d = 0; d < 256; ++d) {
        std::array<float, D> raw{};
        float lengthSquared = 0.0f;
        for (float& component : raw) {
            component = static_cast<float>(2.0 * g.next() - 1.0);
            lengthSquared += component * component;
        }
        for (std::size_t i = 0; i < D; ++i) {
            EXPECT_FLOAT_EQ(noise.gradients[d][i], raw[i] / std::sqrt(lengthSquared)) << d;
        }
    }
    std::vector<std::int32_t> permutation(256);
    std::iota(permutation.begin(), permutation.end(), 0);
    shuffle(permutation, g);
    EXPECT_EQ(noise.permutation, permutation);
}

TYPED_TEST(GradientNoiseTest, EqualSeedsGiveEqualFieldsAndOtherSeedsOthers) {
    const MinStdRandom g = seeded(123456789);
    const TypeParam first(256, g);
    const TypeParam second(256, g);
    const TypeParam other(256, seeded(42));
    int differing = 0;
    for (int i = 0; i < 200; ++i) {
        const auto p = TestFixture::at(i * 0.37f - 30.0f, i * 0.11f + 0.5f, 7.0f - i * 0.23f);
        EXPECT_EQ(first.evaluate(p), second.evaluate(p));
        if (first.evaluate(p) != other.evaluate(p)) ++differing;
    }
    EXPECT_GT(differing, 190);
}

TYPED_TEST(GradientNoiseTest, ZeroAtEveryLatticePoint) {
    for (int x = -5; x <= 5; ++x) {
        for (int y : {-300, -2, 0, 1, 7, 256}) {
            for (int z : {-7, 0, 7}) {
                const auto p = TestFixture::at(static_cast<float>(x), static_cast<float>(y),
                                               static_cast<float>(z));
                EXPECT_EQ(this->noise.evaluate(p), 0.0f) << x << ", " << y << ", " << z;
            }
        }
    }
}

// Includes the cell middle, where all weights are 1/2 and the result is the
// plain average of the corner values, and negative coordinates, whose lower
// lattice point lies below zero and whose table indices wrap.
TYPED_TEST(GradientNoiseTest, MatchesTheReferenceIncludingNegativeCoordinates) {
    constexpr std::size_t D = TestFixture::D;
    const float points[][3] = {
        {0.5f, 0.5f, 0.5f},     {-0.25f, 0.0f, 0.0f},   {-0.25f, 0.6f, 0.1f},
        {-3.7f, -0.2f, -12.5f}, {2.37f, -4.1f, 9.9f},   {255.5f, -256.5f, 0.75f},
        {1e-3f, 0.999f, 3.5f},  {-1e-3f, 7.25f, -0.5f},
    };
    for (const auto& q : points) {
        const auto p = TestFixture::at(q[0], q[1], q[2]);
        std::array<double, D> pd{};
        for (std::size_t i = 0; i < D; ++i) pd[i] = p[i];
        EXPECT_NEAR(this->noise.evaluate(p), reference(this->noise, pd), 2e-6)
            << q[0] << ", " << q[1] << ", " << q[2];
    }
}

// On the x axis (y, z = 0) only the two corners along x count: the value is
// v0 + (v1 − v0) × w in floats, v0 = f × g0.x and v1 = (x − ceil x) × g1.x.
// Between −0.5 and 0, x + 1 rounds, so an upper offset taken as f − 1 would
// be off in the last bits; at the first four points that changes the value
// of one member or both.
TYPED_TEST(GradientNoiseTest, OnTheXAxisBlendsTheTwoCornersWithExactOffsets) {
    const auto& noise = this->noise;
    const auto gradientX = [&noise](std::int64_t x) {
        const auto wrap = [](std::int64_t v) {
            return static_cast<std::size_t>(((v % 256) + 256) % 256);
        };
        std::int64_t h = noise.permutation[wrap(x)];
        for (std::size_t i = 1; i < TestFixture::D; ++i) h = noise.permutation[wrap(h)];
        return noise.gradients[h][0];
    };
    for (float x : {-0.09f, -0.14f, -0.22f, -0.28f, -7.3f, -255.3f, 2.7f}) {
        const float lower = std::floor(x);
        const float f = x - lower;
        const float w = f * f * (3.0f - 2.0f * f);
        const float v0 = f * gradientX(static_cast<std::int64_t>(lower));
        const float v1 = (x - std::ceil(x)) * gradientX(static_cast<std::int64_t>(lower) + 1);
        EXPECT_EQ(this->noise.evaluate(TestFixture::at(x, 0.0f, 0.0f)), v0 + (v1 - v0) * w) << x;
        if (x > -0.5f && x < 0.0f) {
            EXPECT_NE(x - std::ceil(x), f - 1.0f) << x << ": x + 1 is exact";
        }
    }
}

TYPED_TEST(GradientNoiseTest, StaysWithinMinusOneToOne) {
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const auto p =
            TestFixture::at(i * 0.0173f - 90.0f, std::sin(i * 0.01f) * 40.0f, i * 0.0031f);
        const float v = this->noise.evaluate(p);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GT(lowest, -1.0f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_LT(lowest, -0.3f);  // and it does vary
    EXPECT_GT(highest, 0.3f);
}

TEST(GradientNoise3, TakesAVec3) {
    const GradientNoise3 noise(256, seeded(123456789));
    EXPECT_EQ(noise.evaluate(Vec3{3, -2, 7}), 0.0f);
    EXPECT_EQ(noise.evaluate(Vec3{0.3f, -1.2f, 4.4f}),
              noise.evaluate(GradientNoise3::Point{0.3f, -1.2f, 4.4f}));
}

}  // namespace
}  // namespace demo
