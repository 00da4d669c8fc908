#include "sim/fast_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace demo {
namespace {

struct InverseSqrtCase {
    float x;
    double expected;
};

TEST(FastInverseSqrt, KnownValues) {
    const InverseSqrtCase cases[] = {
        {1.0f, 0.99830},
        {4.0f, 0.49915},
        {0.25f, 1.99661},
    };
    for (const InverseSqrtCase& c : cases)
        EXPECT_NEAR(fastInverseSqrt(c.x), c.expected, 1e-5) << c.x;
}

TEST(FastInverseSqrt, ZeroGivesAFiniteHugeValueSoAZeroVectorStaysZero) {
    const double r = fastInverseSqrt(0.0f);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(r, 1.98e19, 0.01e19);
    EXPECT_EQ(0.0f * r, 0.0);
}

// Walks the bit patterns of all normal positive floats in steps of 4099
// (every exponent, many mantissas). Subnormals are left out: the bit trick's
// guess is far off there, and no normal or frame length is that small.
TEST(FastInverseSqrt, RelativeErrorBelowPointEighteenPercentForNormalFloats) {
    const std::uint32_t smallestNormal = std::bit_cast<std::uint32_t>(1.17549435e-38f);
    const std::uint32_t infinity = 0x7f800000u;
    double worst = 0.0;
    for (std::uint32_t bits = smallestNormal; bits < infinity; bits += 4099u) {
        const float x = std::bit_cast<float>(bits);
        const double error =
            std::fabs(fastInverseSqrt(x) * std::sqrt(static_cast<double>(x)) - 1.0);
        worst = std::fmax(worst, error);
        ASSERT_LT(error, 0.0018) << "x = " << x;
    }
    EXPECT_GT(worst, 0.0015) << "the walk should reach the worst mantissas";
}

}  // namespace
}  // namespace demo
