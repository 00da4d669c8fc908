// The cylinder's layout and winding, and the torsion tube's tick: bumps,
// the twist handed up the spring chain, y coordinates that never change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "base/angles.h"
#include "effects/torsion_fractal/torsion_tube.h"
#include "effects/torsion_fractal/tube_mesh.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

constexpr std::uint32_t kSegments = 64;
constexpr float kRadius = 0.75f;
constexpr float kLength = 6.0f;
const Color4 kOrange{1.0f, 0.45f, 0.0f, 1.0f};

// A twist given by a function of the tick.
class FunctionCurve : public ScalarCurve {
  public:
    explicit FunctionCurve(std::function<float(std::uint32_t)> f) : f(std::move(f)) {}
    float evaluate(std::uint32_t tick) const override { return f(tick); }
    std::function<float(std::uint32_t)> f;
};

float distanceFromAxis(const Vec3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

float builtY(std::uint32_t ring) {
    return static_cast<float>(ring) * kLength / static_cast<float>(kSegments) - kLength / 2.0f;
}

TEST(TubeMesh, HasRingsWithoutSeamCopiesAndTwoCapCentres) {
    const TubeMesh tube(kRadius, kLength, kSegments, kOrange);
    EXPECT_EQ(tube.vertices.size(), 4162u);
    EXPECT_EQ(tube.triangles.size(), 8320u);
    for (std::uint32_t i = 0; i <= kSegments; ++i) {
        for (std::uint32_t j = 0; j < kSegments; ++j) {
            const Vertex& v = tube.vertices[tube.ringVertex(i, j)];
            ASSERT_NEAR(distanceFromAxis(v.position), kRadius, 1e-6f) << i << ", " << j;
            ASSERT_EQ(v.position.y, builtY(i));
            ASSERT_EQ(v.colour, kOrange);
        }
    }
    EXPECT_EQ(tube.vertices[tube.bottomCentre()].position, (Vec3{0.0f, -3.0f, 0.0f}));
    EXPECT_EQ(tube.vertices[tube.topCentre()].position, (Vec3{0.0f, 3.0f, 0.0f}));
}

TEST(TubeMesh, EveryTriangleFacesOutwards) {
    const TubeMesh tube(kRadius, kLength, kSegments, kOrange);
    std::size_t inward = 0;
    for (std::size_t k = 0; k < tube.triangles.size(); ++k) {
        const Triangle& t = tube.triangles[k];
        const Vec3& p0 = tube.vertices[t.a].position;
        const Vec3& p1 = tube.vertices[t.b].position;
        const Vec3& p2 = tube.vertices[t.c].position;
        const Vec3 face = cross(p1 - p0, p2 - p0);
        const Vec3 centroid = (p0 + p1 + p2) * (1.0f / 3.0f);
        // Side faces point away from the axis, caps away from the middle.
        const Vec3 outwards = k < 2 * kSegments * kSegments ? Vec3{centroid.x, 0.0f, centroid.z}
                                                            : Vec3{0.0f, centroid.y, 0.0f};
        inward += dot(face, outwards) <= 0.0f;
    }
    EXPECT_EQ(inward, 0u);
    EXPECT_NEAR(tube.vertices[tube.bottomCentre()].normal.y, -1.0f, 0.003f);
    EXPECT_NEAR(tube.vertices[tube.topCentre()].normal.y, 1.0f, 0.003f);
    // Halfway up, a ring vertex's normal is its radial direction.
    const Vertex& side = tube.vertices[tube.ringVertex(32, 16)];
    EXPECT_TRUE(testing::vec3Near(
        side.normal, Vec3{side.position.x / kRadius, 0.0f, side.position.z / kRadius}, 0.003f));
}

class TorsionTubeTest : public ::testing::Test {
  protected:
    /// Radius of ring vertex j of ring i once its bump is applied.
    float bumpedRadius(const TorsionTube& tube, std::uint32_t i, std::uint32_t j) const {
        const float h = static_cast<float>(tube.heightMap.at(j, i));
        return (0.03f * h + 1.0f) * kRadius;
    }
    /// Angle of a ring vertex about the axis, in −π … π.
    static float angleOf(const Vec3& p) { return std::atan2(p.z, p.x); }
    /// a − b wrapped into −π … π.
    static float angleBetween(float a, float b) { return std::remainder(a - b, kTwoPi); }
};

TEST_F(TorsionTubeTest, IsAPlainCylinderUntilTheFirstTick) {
    const FunctionCurve twist([](std::uint32_t) { return 0.0f; });
    const TorsionTube tube(kRadius, kLength, kSegments, kOrange, &twist);
    for (std::uint32_t i = 0; i <= kSegments; ++i)
        for (std::uint32_t j = 0; j < kSegments; ++j)
            ASSERT_NEAR(distanceFromAxis(tube.vertices[tube.ringVertex(i, j)].position), kRadius,
                        1e-6f);
    EXPECT_EQ(tube.heightMap.width, kSegments + 1);
    EXPECT_EQ(tube.heightMap.height, kSegments + 1);
    ASSERT_EQ(tube.chain.vertices.size(), kSegments + 1);
    ASSERT_EQ(tube.chain.particles.size(), kSegments + 1);
    EXPECT_TRUE(tube.chain.particles[0].fixed);
    EXPECT_FALSE(tube.chain.particles[1].fixed);
}

TEST_F(TorsionTubeTest, FirstTickAddsOnlyTheBumps) {
    std::uint32_t asked = 99;
    const FunctionCurve twist([&](std::uint32_t tick) {
        asked = tick;
        return 0.0f;
    });
    TorsionTube tube(kRadius, kLength, kSegments, kOrange, &twist);
    tube.tick();
    EXPECT_EQ(asked, 0u);  // the first tick asks the curve at 0
    for (std::uint32_t k = 0; k <= kSegments; ++k) ASSERT_EQ(tube.chain.turn(k), 0.0f);
    float smallest = 10.0f;
    float largest = 0.0f;
    for (std::uint32_t i = 0; i <= kSegments; ++i) {
        for (std::uint32_t j = 0; j < kSegments; ++j) {
            const Vec3& p = tube.vertices[tube.ringVertex(i, j)].position;
            const float r = distanceFromAxis(p);
            ASSERT_NEAR(r, bumpedRadius(tube, i, j), 1e-5f) << i << ", " << j;
            ASSERT_NEAR(angleBetween(angleOf(p), tube.ringAngle(j)), 0.0f, 1e-5f);
            smallest = std::fmin(smallest, r);
            largest = std::fmax(largest, r);
        }
    }
    // Heights 1 … 31: between 1.03 and 1.93 times the radius.
    EXPECT_GE(smallest, 0.7725f - 1e-5f);
    EXPECT_LE(largest, 1.4475f + 1e-5f);
    EXPECT_GT(largest - smallest, 0.1f);  // a bump pattern, not a scaled cylinder
}

TEST_F(TorsionTubeTest, TwistClimbsTheChainOneLinkPerTick) {
    // The bottom ring jumps to a turn of 1 radian on the second tick.
    const FunctionCurve twist([](std::uint32_t tick) { return tick == 0 ? 0.0f : 1.0f; });
    TorsionTube tube(kRadius, kLength, kSegments, kOrange, &twist);
    for (std::uint32_t ticks = 1; ticks <= 12; ++ticks) {
        tube.tick();
        SCOPED_TRACE(::testing::Message() << "after tick " << ticks);
        EXPECT_EQ(tube.chain.turn(0), ticks == 1 ? 0.0f : 1.0f);
        // Link k first feels the pull on tick k + 1: after tick t the links
        // 1 … t − 1 are turning, the others still at rest.
        for (std::uint32_t k = 1; k <= kSegments; ++k) {
            if (k < ticks)
                EXPECT_GT(tube.chain.turn(k), 0.0f) << "link " << k;
            else
                EXPECT_EQ(tube.chain.turn(k), 0.0f) << "link " << k;
        }
    }
    // Each ring is turned by its own link: ring 1 by its small turn, ring 64 not at all.
    const Vec3& low = tube.vertices[tube.ringVertex(1, 0)].position;
    const Vec3& top = tube.vertices[tube.ringVertex(kSegments, 0)].position;
    EXPECT_NEAR(angleOf(low), std::remainder(tube.chain.turn(1), kTwoPi), 1e-5f);
    EXPECT_NEAR(angleOf(top), 0.0f, 1e-6f);
}

TEST_F(TorsionTubeTest, YCoordinatesAndCapCentresNeverMove) {
    // The twist of the first effect: ±2π every 300 ticks.
    const FunctionCurve twist([](std::uint32_t tick) {
        return kTwoPi * std::sin(kTwoPi * static_cast<float>(tick % 300) / 300.0f);
    });
    TorsionTube tube(kRadius, kLength, kSegments, kOrange, &twist);
    const Vec3 bottom = tube.vertices[tube.bottomCentre()].position;
    const Vec3 top = tube.vertices[tube.topCentre()].position;
    for (int t = 0; t < 700; ++t) tube.tick();
    std::size_t moved = 0;
    std::size_t offRadius = 0;
    for (std::uint32_t i = 0; i <= kSegments; ++i) {
        for (std::uint32_t j = 0; j < kSegments; ++j) {
            const Vec3& p = tube.vertices[tube.ringVertex(i, j)].position;
            moved += p.y != builtY(i);
            offRadius += std::abs(distanceFromAxis(p) - bumpedRadius(tube, i, j)) > 1e-5f;
        }
    }
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(offRadius, 0u);
    EXPECT_EQ(tube.vertices[tube.bottomCentre()].position, bottom);
    EXPECT_EQ(tube.vertices[tube.topCentre()].position, top);
    // The chain stays finite, and no link swings wider than the bottom ring.
    for (std::uint32_t k = 0; k <= kSegments; ++k) {
        ASSERT_TRUE(std::isfinite(tube.chain.turn(k))) << "link " << k;
        EXPECT_LE(std::abs(tube.chain.turn(k)), kTwoPi + 1e-4f) << "link " << k;
    }
    EXPECT_EQ(tube.tickCount, 700u);
}

}  // namespace
}  // namespace demo
