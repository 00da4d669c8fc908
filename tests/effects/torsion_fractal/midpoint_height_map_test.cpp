// The plasma-fractal bump map: corner draws from rand(), coverage of every
// cell, the range of heights and the order in which offsets are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/torsion_fractal/midpoint_height_map.h"

namespace demo {
namespace {

// Stands in for rand(): hands out a script of values and counts the calls.
struct ScriptedCorners {
    static inline std::vector<int> script;
    static inline std::size_t calls = 0;
    static int next() { return script[calls++ % script.size()]; }
    static void reset(std::vector<int> values) {
        script = std::move(values);
        calls = 0;
    }
};

struct Cell {
    std::uint32_t x, y;
};

TEST(MidpointHeightMap, DrawsOneRandPerCornerThatDoesNotWrap) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        bool wrapX, wrapY;
        std::vector<Cell> corners;  // in the order they take the draws
    };
    const Case cases[] = {
        {"both wrap (the tube's map)", 65, 65, true, true, {{0, 0}}},
        {"x wraps", 9, 5, true, false, {{0, 0}, {0, 4}}},
        {"y wraps", 9, 5, false, true, {{0, 0}, {8, 0}}},
        {"neither wraps", 9, 5, false, false, {{0, 0}, {8, 0}, {0, 4}, {8, 4}}},
    };
    // r mod 31 + 1 for a maximum of 32: 4, 10, 27, 8.
    const std::vector<int> draws = {3, 40, 57, 100};
    const std::uint32_t expected[] = {4, 10, 27, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCorners::reset(draws);
        MidpointHeightMap map(c.width, c.height, 32, 2, c.wrapX, c.wrapY, &ScriptedCorners::next);
        EXPECT_EQ(ScriptedCorners::calls, c.corners.size());
        for (std::size_t k = 0; k < c.corners.size(); ++k)
            EXPECT_EQ(map.at(c.corners[k].x, c.corners[k].y), expected[k]) << "corner " << k;
    }
}

TEST(MidpointHeightMap, SetsEveryCellInsideOneToMaximumMinusOne) {
    struct Case {
        std::uint32_t width, height, maximum;
        std::int32_t roughness;
        bool wrapX, wrapY;
    };
    const Case cases[] = {
        {65, 65, 32, 2, true, true}, {65, 65, 32, 2, false, false},   {64, 64, 32, 2, true, true},
        {10, 7, 32, 2, true, false}, {7, 10, 32, 2, false, true},     {3, 17, 9, 5, false, false},
        {2, 2, 32, 2, true, true},   {1, 1, 32, 2, true, true},       {1, 1, 32, 2, false, false},
        {33, 20, 2, 2, true, true},  {40, 40, 1000, 0, false, false},
    };
    for (const int corner : {0, 30, 1804289383}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.width << " x " << c.height << " max " << c.maximum << " wrap "
                         << c.wrapX << c.wrapY << " corner draw " << corner);
            ScriptedCorners::reset({corner});
            MidpointHeightMap map(c.width, c.height, c.maximum, c.roughness, c.wrapX, c.wrapY,
                                  &ScriptedCorners::next);
            ASSERT_EQ(map.cells.size(), std::size_t{c.width} * c.height);
            std::size_t outside = 0;
            for (const std::uint32_t h : map.cells) outside += (h < 1 || h >= c.maximum);
            EXPECT_EQ(outside, 0u);
        }
    }
}

// The first numbers of the edge generator (seed 123456789) are
// 0.0538, 0.1321, 0.7093, 0.3039, 0.8594, ...; on the 65-wide map the first
// edges span 65 cells, so their offsets are trunc(u·260) − 130.
TEST(MidpointHeightMap, DrawsOffsetsInTheOrderEdgesCentreQuadrants) {
    for (const int draw : {0, 30}) {
        const std::uint32_t corner = static_cast<std::uint32_t>(draw) % 31 + 1;  // 1 or 31
        SCOPED_TRACE(::testing::Message() << "corner " << corner);
        ScriptedCorners::reset({draw});
        const MidpointHeightMap map(65, 65, 32, 2, true, true, &ScriptedCorners::next);
        // Top edge (32, 0): corner + 13 − 130, clamped to 1.
        EXPECT_EQ(map.at(32, 0), 1u);
        // Right edge, column 65 = column 0: corner + 34 − 130, clamped to 1.
        EXPECT_EQ(map.at(0, 32), 1u);
        // The bottom and left edges land on those cells again, already set.
        EXPECT_EQ(map.at(32, 65), map.at(32, 0));
        // Centre: the mean of four corners that are all cell (0, 0).
        EXPECT_EQ(map.at(32, 32), corner);
        // First quadrant's top edge takes the fifth number (the bottom and
        // left edges drew theirs although their cells were set):
        // (corner + 1) / 2 + trunc(0.8594·128) − 64 ≥ 32, clamped to 31.
        // Had the third number been used instead: 1 + 90 − 64 = 27 for corner 1.
        EXPECT_EQ(map.at(16, 0), 31u);
    }
}

TEST(MidpointHeightMap, SameArgumentsAndCornersGiveTheSameMap) {
    ScriptedCorners::reset({12345});
    const MidpointHeightMap first(65, 65, 32, 2, true, true, &ScriptedCorners::next);
    const MidpointHeightMap second(65, 65, 32, 2, true, true, &ScriptedCorners::next);
    EXPECT_EQ(first.cells, second.cells);
    ScriptedCorners::reset({12346});
    const MidpointHeightMap otherCorner(65, 65, 32, 2, true, true, &ScriptedCorners::next);
    EXPECT_NE(first.cells, otherCorner.cells);
}

}  // namespace
}  // namespace demo
