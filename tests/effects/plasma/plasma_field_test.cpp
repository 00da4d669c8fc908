// PlasmaField: the initial fill, the shift of layers, the feed layer, the
// breathing threshold and the points that never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "effects/plasma/plasma_field.h"
#include "sim/gradient_noise.h"
#include "sim/min_std_random.h"

namespace demo {
namespace {

constexpr std::uint32_t kCells = 32;
constexpr std::uint32_t kSide = kCells + 1;  // c, points per side
const Color4 kGreen{0, 1, 0, 1};
const Color4 kMagenta{1, 0, 1, 1};

/// The same function as the field's noise: built alike from the same seed.
GradientNoise3 referenceNoise() {
    MinStdRandom random;
    random.seed(123456789);
    return GradientNoise3(256, random);
}

// The effect's field: 32 cells, side 6.
class PlasmaFieldTest : public ::testing::Test {
  protected:
    PlasmaFieldTest() : field(kCells, 6.0f, kGreen, kMagenta), noise(referenceNoise()) {
        initial.reserve(field.points.size());
        for (const GridPoint& p : field.points) initial.push_back(p);
    }
    /// Point (i, j, k): layer i along z, row j along y, column k along x.
    GridPoint& at(std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        return field.points[k + kSide * (j + kSide * i)];
    }
    const GridPoint& initialAt(std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        return initial[k + kSide * (j + kSide * i)];
    }
    static bool onFace(std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        auto edge = [](std::uint32_t n) { return n == 0 || n == kSide - 1; };
        return edge(i) || edge(j) || edge(k);
    }
    void run(int ticks) {
        for (int t = 0; t < ticks; ++t) field.tick();
    }
    PlasmaField field;
    GradientNoise3 noise;
    std::vector<GridPoint> initial;
};

TEST_F(PlasmaFieldTest, StartsWithScaledNoiseInsideAndZeroOnTheFaces) {
    EXPECT_EQ(field.isoLevel, 0.5f);
    EXPECT_EQ(field.shifts.size(), 30u * 31u * 31u);
    EXPECT_EQ(field.feedLayer.size(), 31u * 31u);
    EXPECT_EQ(field.noiseOffset, (Vec3{0, 0, 4.5f}));
    EXPECT_EQ(field.noiseVelocity, (Vec3{0, 0, 0.140625f}));
    // Point (i, j, k) lies at x from k, y from j, z from i.
    EXPECT_EQ(at(3, 2, 1).position,
              (Vec3{6.0f * 1 / 32 - 3, 6.0f * 2 / 32 - 3, 6.0f * 3 / 32 - 3}));
    for (std::uint32_t i = 0; i < kSide; ++i)
        for (std::uint32_t j = 0; j < kSide; ++j)
            for (std::uint32_t k = 0; k < kSide; ++k) {
                const GridPoint& p = at(i, j, k);
                const float expected =
                    onFace(i, j, k) ? 0.0f : (noise.evaluate(p.position * 0.75f) + 1.0f) * 0.5f;
                ASSERT_EQ(p.value, expected) << i << "," << j << "," << k;
                ASSERT_EQ(p.inside, p.value > 0.5f);
            }
    // Both sides of the threshold occur: there is a surface to see.
    const auto inside = std::count_if(field.points.begin(), field.points.end(),
                                      [](const GridPoint& p) { return p.inside; });
    EXPECT_GT(inside, 1000);
    EXPECT_LT(inside, 30000);
}

TEST_F(PlasmaFieldTest, ThresholdSwingsBetweenFourAndSixTenthsEvery360Ticks) {
    struct Case {
        int ticksBefore;  // ticks run before the one that sets the level
        float level;
    };
    const Case cases[] = {{0, 0.5f},   {90, 0.6f},  {180, 0.5f},
                          {270, 0.4f}, {360, 0.5f}, {450, 0.6f}};
    int ran = 0;
    for (const Case& c : cases) {
        run(c.ticksBefore - ran);
        field.tick();
        ran = c.ticksBefore + 1;
        EXPECT_NEAR(field.isoLevel, c.level, 1e-6f) << "tick " << c.ticksBefore;
    }
}

TEST_F(PlasmaFieldTest, EveryTickMovesTheInteriorOneLayerTowardsMinusZ) {
    // After t ticks layer i holds what layer i + t held at the start, for
    // every layer that the feed has not reached yet.
    for (std::uint32_t t = 1; t <= kSide - 3; t += 9) {
        run(t == 1 ? 1 : 9);
        for (std::uint32_t i = 1; i + t <= kSide - 2; ++i)
            for (std::uint32_t j = 1; j < kSide - 1; ++j)
                for (std::uint32_t k = 1; k < kSide - 1; ++k) {
                    const GridPoint& p = at(i, j, k);
                    ASSERT_EQ(p.value, initialAt(i + t, j, k).value) << t << ":" << i << "," << j;
                    ASSERT_EQ(p.inside, p.value > field.isoLevel);
                }
    }
}

TEST_F(PlasmaFieldTest, FeedLayerSamplesUnscaledPositionsPlusTheOffset) {
    const std::uint32_t feed = kSide - 2;
    // The noise offsets of the first and the second tick, and the offset after each.
    const float offsets[] = {4.5f, 4.640625f, 4.78125f};
    for (int t = 0; t < 2; ++t) {
        field.tick();
        EXPECT_EQ(field.noiseOffset, (Vec3{0, 0, offsets[t + 1]}));
        for (std::uint32_t j = 1; j < kSide - 1; j += 5)
            for (std::uint32_t k = 1; k < kSide - 1; k += 3) {
                // Layer feed − s holds the sample of tick t − s, taken on the feed layer.
                const Vec3 p = at(feed, j, k).position;
                for (int s = 0; s <= t; ++s) {
                    const float sample =
                        (noise.evaluate(p + Vec3{0, 0, offsets[t - s]}) + 1) * 0.5f;
                    ASSERT_EQ(at(feed - s, j, k).value, sample) << "tick " << t << " layer " << s;
                }
            }
    }
}

TEST_F(PlasmaFieldTest, FacesAndColoursNeverChangeAndInsideFollowsTheLevel) {
    for (int t = 0; t < 400; ++t) {
        field.tick();
        if (t % 50 != 0 && t != 399) continue;
        for (std::uint32_t i = 0; i < kSide; ++i)
            for (std::uint32_t j = 0; j < kSide; ++j)
                for (std::uint32_t k = 0; k < kSide; ++k) {
                    const GridPoint& p = at(i, j, k);
                    ASSERT_EQ(p.colour, initialAt(i, j, k).colour);
                    ASSERT_EQ(p.position, initialAt(i, j, k).position);
                    ASSERT_EQ(p.inside, p.value > field.isoLevel) << "tick " << t;
                    if (onFace(i, j, k)) {
                        ASSERT_EQ(p.value, 0.0f);
                    }
                }
    }
}

TEST_F(PlasmaFieldTest, SurfaceIsClosedInsideTheVolumeAtEveryTick) {
    // The faces stay outside, so every edge of the surface belongs to exactly
    // two triangles and no vertex reaches a face of the grid.
    for (int t = 0; t <= 240; ++t) {
        if (t % 60 == 0) {
            field.polygonize();
            ASSERT_GT(field.mesh.triangles.size(), 1000u) << "tick " << t;
            std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
            for (const Triangle& triangle : field.mesh.triangles) {
                const std::uint32_t corners[] = {triangle.a, triangle.b, triangle.c};
                for (int e = 0; e < 3; ++e) {
                    const std::uint32_t a = corners[e];
                    const std::uint32_t b = corners[(e + 1) % 3];
                    ++uses[{std::min(a, b), std::max(a, b)}];
                    const Vec3& p = field.mesh.vertices[a].position;
                    ASSERT_LT(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 3.0f);
                }
            }
            for (const auto& [edge, count] : uses)
                ASSERT_EQ(count, 2)
                    << "tick " << t << ": edge " << edge.first << "-" << edge.second;
        }
        field.tick();
    }
}

TEST_F(PlasmaFieldTest, ColoursAreTheSecondNoiseBetweenGreenAndMagenta) {
    for (const GridPoint& p : field.points) {
        const float w = (noise.evaluate(p.position * 2.37f) + 1.0f) * 0.5f;
        ASSERT_NEAR(p.colour.r, w, 1e-6f);
        ASSERT_NEAR(p.colour.g, 1.0f - w, 1e-6f);
        ASSERT_NEAR(p.colour.b, w, 1e-6f);
        ASSERT_EQ(p.colour.a, 1.0f);
    }
}

TEST(PlasmaFieldSizes, SmallGridsHaveNoShiftsOrNoInterior) {
    struct Case {
        std::uint32_t cells;
        std::size_t shifts, feed;
    };
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 2 * 2, 2 * 2}};
    for (const Case& c : cases) {
        PlasmaField field(c.cells, 6.0f, kGreen, kMagenta);
        EXPECT_EQ(field.shifts.size(), c.shifts) << c.cells << " cells";
        EXPECT_EQ(field.feedLayer.size(), c.feed) << c.cells << " cells";
        field.tick();
        field.tick();
        for (const GridPoint& p : field.points) EXPECT_EQ(p.inside, p.value > field.isoLevel);
    }
}

}  // namespace
}  // namespace demo
