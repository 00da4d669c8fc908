#include "sim/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace demo {
namespace {

constexpr std::int64_t kModulus = 2147483647;

// The state whose next() step yields `target`: target × 48271⁻¹ mod m.
std::int32_t stateBefore(std::int32_t target) {
    std::int64_t inverse = 1;
    std::int64_t base = 48271;
    for (std::int64_t e = kModulus - 2; e > 0; e >>= 1) {
        if (e & 1) inverse = inverse * base % kModulus;
        base = base * base % kModulus;
    }
    return static_cast<std::int32_t>(target * inverse % kModulus);
}

MinStdRandom fromState(std::int32_t state) {
    MinStdRandom g;
    g.state = state;
    return g;
}

TEST(Shuffle, EmptyAndOneElementListsDrawNothing) {
    MinStdRandom g;
    g.seed(123456789);
    std::vector<std::int32_t> empty;
    shuffle(empty, g);
    std::vector<std::int32_t> one{7};
    shuffle(one, g);
    EXPECT_EQ(one, std::vector<std::int32_t>{7});
    EXPECT_EQ(g.state, 123456789);
}

struct TwoElementCase {
    std::int32_t drawnState;  // state produced by the single draw
    bool swaps;
};

// One draw r: j = ⌊2r⌋, so the elements swap for r < 0.5 and stay for r ≥ 0.5.
// The middle two cases are the states just below and just above m / 2.
TEST(Shuffle, TwoElementListSwapsExactlyWhenTheDrawIsBelowOneHalf) {
    const TwoElementCase cases[] = {
        {48271, true},
        {1073741823, true},
        {1073741824, false},
        {2147483646, false},
    };
    for (const TwoElementCase& c : cases) {
        MinStdRandom g = fromState(stateBefore(c.drawnState));
        std::vector<std::int32_t> list{1, 2};
        shuffle(list, g);
        EXPECT_EQ(g.state, c.drawnState) << "exactly one number is drawn";
        EXPECT_EQ(list,
                  (c.swaps ? std::vector<std::int32_t>{2, 1} : std::vector<std::int32_t>{1, 2}))
            << "draw " << c.drawnState;
    }
}

// Seeded 123456789, the first three draws are 0.0538, 0.1321 and 0.7093:
// j = 0, 0, 2 for i = 1, 2, 3.
TEST(Shuffle, SwapsEachPositionWithTheDrawnEarlierOneInIncreasingOrder) {
    MinStdRandom g;
    g.seed(123456789);
    std::vector<std::int32_t> list{10, 20, 30, 40};
    shuffle(list, g);
    EXPECT_EQ(list, (std::vector<std::int32_t>{30, 10, 40, 20}));
    EXPECT_EQ(g.state, 1523151587);
}

TEST(Shuffle, LongListStaysAPermutationAndDrawsOneNumberPerPositionAfterTheFirst) {
    MinStdRandom g;
    g.seed(123456789);
    MinStdRandom counter = g;
    std::vector<std::int32_t> list(256);
    std::iota(list.begin(), list.end(), 0);
    shuffle(list, g);

    for (int n = 0; n < 255; ++n) counter.next();
    EXPECT_EQ(g.state, counter.state);

    std::vector<std::int32_t> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
    EXPECT_FALSE(std::is_sorted(list.begin(), list.end()));
}

}  // namespace
}  // namespace demo
