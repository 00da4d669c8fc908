/*
 * Checks a multiplicative random generator whose whole state is one 32-bit integer. Single steps
 * are compared with worked values, long runs with std::minstd_rand, and reseeding and copying are
 * shown to restart or fork a sequence. The tests set or read the state directly, since the double
 * that next() returns is just the new state scaled into the open interval (0, 1).
 */
#include "sim/min_std_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace demo {
namespace {

constexpr std::int32_t kSeed = 123456789;

// Writes the state without going through seed() and its range check, so a single step can start
// from a chosen value.
MinStdRandom fromState(std::int32_t state) {
    MinStdRandom g;
    g.state = state;
    return g;
}

struct StepCase {
    std::int32_t from;
    std::int32_t to;
};

// Single steps, including the ones where Schrage's t comes out ≤ 0 and must
// wrap, and the largest and smallest states.
TEST(MinStdRandom, StepsTheStateByMultiplyingWith48271ModuloTwoToThe31MinusOne) {
    const StepCase cases[] = {
        {1, 48271},
        {kSeed, 115541394},
        {44488, 2147480248},       // hi = 1, lo = 0: t = −3399 wraps
        {2147483646, 2147435376},  // −1 · 48271 mod m
        {44487, 2147431977},       // largest product without wrap
    };
    for (const StepCase& c : cases) {
        MinStdRandom g = fromState(c.from);
        const double r = g.next();
        EXPECT_EQ(g.state, c.to) << "from " << c.from;
        // Exact equality on doubles: next() must multiply the new state by this same constant,
        // because dividing by 2147483647 could differ in the last bit.
        EXPECT_EQ(r, c.to * 4.656612875245797e-10) << "from " << c.from;
    }
}

TEST(MinStdRandom, NewGeneratorHoldsTheDefaultSeed) {
    EXPECT_EQ(MinStdRandom{}.state, kSeed);
}

// std::minstd_rand is the same generator computed in 64 bits; the two state
// sequences must agree for every seed.
TEST(MinStdRandom, MatchesTheStandardLibraryMinstdRandOverLongRuns) {
    // Covers both ends of the valid range, 1 and 2147483646, and 44488, the smallest state whose
    // step wraps.
    for (const std::int32_t seed : {1, 2, kSeed, 2147483646, 44488, 1000000007}) {
        MinStdRandom g;
        g.seed(seed);
        std::minstd_rand reference(static_cast<std::minstd_rand::result_type>(seed));
        for (int n = 0; n < 200000; ++n) {
            const double r = g.next();
            const auto expected = reference();
            // ASSERT stops at the first mismatch; each state follows from the one before, so a
            // single wrong step would otherwise report thousands of failures.
            ASSERT_EQ(static_cast<std::uint32_t>(g.state), expected)
                << "seed " << seed << " draw " << n;
            ASSERT_GT(r, 0.0);
            ASSERT_LT(r, 1.0);
        }
    }
}

TEST(MinStdRandom, ReseedingRestartsTheSequence) {
    MinStdRandom g;
    g.seed(kSeed);
    const double first = g.next();
    // Moves the state further on, so that the reseed below has something to undo.
    g.next();
    g.seed(kSeed);
    EXPECT_EQ(g.state, kSeed);
    EXPECT_EQ(g.next(), first);
}

TEST(MinStdRandom, CopyContinuesTheSameSequenceIndependently) {
    MinStdRandom original;
    original.seed(kSeed);
    original.next();
    MinStdRandom copy = original;

    for (int n = 0; n < 10; ++n) copy.next();
    // The value is the successor of kSeed from the step table: one draw was made before the copy.
    EXPECT_EQ(original.state, 115541394) << "advancing the copy moved the original";

    MinStdRandom again = original;
    for (int n = 0; n < 100; ++n) ASSERT_EQ(original.next(), again.next());
}

#ifndef NDEBUG
TEST(MinStdRandomDeathTest, SeedOutsideTheStateRangeIsRejectedInDebugBuilds) {
    MinStdRandom g;
    // 0 and 2147483647 are both 0 modulo 2147483647, and multiplying 0 never leaves 0.
    EXPECT_DEATH(g.seed(0), "seed must be");
    EXPECT_DEATH(g.seed(-5), "seed must be");
    EXPECT_DEATH(g.seed(2147483647), "seed must be");
}
#endif

}  // namespace
}  // namespace demo
