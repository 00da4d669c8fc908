// One tapering branch tube: its centre line, its rings and its faces.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/spiral_branches/branch_tube.h"
#include "sim/fast_math.h"

namespace demo {
namespace {

float distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(lengthSquared(a - b));
}

class EffectBranchTubeTest : public ::testing::Test {
  protected:
    static constexpr float kRadius = 0.5f;
    static constexpr float kLength = 10.0f;
    const Color4 blue{0.1f, 0.1f, 0.3f, 1.0f};
    BranchTube tube{kRadius, kLength, blue, 30, 8};
    std::vector<BranchTube::RingFrame> frames = BranchTube::centreLine(kLength, 30, 8);
    static constexpr std::uint32_t n = 32;  // rings, and vertices per ring

    const Vertex& at(std::uint32_t ring, std::uint32_t point) const {
        return tube.vertices[ring * n + point];
    }
};

TEST_F(EffectBranchTubeTest, HasThirtyTwoRingsOfThirtyTwoJoinedByTriangles) {
    ASSERT_EQ(frames.size(), n);
    EXPECT_EQ(tube.vertices.size(), 1024u);
    EXPECT_EQ(tube.triangles.size(), 1984u);
    for (const Triangle& t : tube.triangles) {
        ASSERT_LT(t.a, 1024u);
        ASSERT_LT(t.b, 1024u);
        ASSERT_LT(t.c, 1024u);
    }
    for (const Vertex& v : tube.vertices) ASSERT_EQ(v.colour, blue);
}

TEST_F(EffectBranchTubeTest, FirstRingSitsOnTheOriginWithTheBaseRadiusAndAnUpwardTangent) {
    EXPECT_EQ(frames[0].centre, (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(frames[0].tangent, (Vec3{0.0f, 1.0f, 0.0f}));
    for (std::uint32_t k = 0; k < n; ++k) {
        const Vec3 p = at(0, k).position;
        EXPECT_NEAR(p.y, 0.0f, 1e-6f) << "point " << k;
        EXPECT_NEAR(distance(p, Vec3{}), kRadius, kRadius * 0.002f) << "point " << k;
    }
}

TEST_F(EffectBranchTubeTest, EveryRingLiesAcrossTheTangentAtItsTaperedRadius) {
    for (std::uint32_t j = 0; j < n; ++j) {
        const Vec3 c = frames[j].centre;
        const Vec3 t = frames[j].tangent * (1.0f / std::sqrt(lengthSquared(frames[j].tangent)));
        const float ringRadius = kRadius * static_cast<float>(n - j) / n;
        for (std::uint32_t k = 0; k < n; ++k) {
            const Vec3 offset = at(j, k).position - c;
            ASSERT_NEAR(dot(offset, t), 0.0f, 1e-5f) << "ring " << j << " point " << k;
            ASSERT_NEAR(std::sqrt(lengthSquared(offset)), ringRadius, ringRadius * 0.004f)
                << "ring " << j << " point " << k;
        }
    }
    EXPECT_NEAR(distance(at(n - 1, 0).position, frames[n - 1].centre), kRadius / n, 1e-4f);
}

// A ring's axes are the cross products side1 = (R − C) × T and side2 =
// side1 × T, both taken before either is scaled to unit length with
// fastInverseSqrt. Crossing the scaled side1 instead would give side2 a second
// rounding; at these vertices that moves the vertex.
TEST_F(EffectBranchTubeTest, RingAxesAreBothCrossedBeforeEitherIsScaled) {
    const auto unit = [](const Vec3& v) {
        const double s = fastInverseSqrt(lengthSquared(v));
        return Vec3{static_cast<float>(v.x * s), static_cast<float>(v.y * s),
                    static_cast<float>(v.z * s)};
    };
    struct Case {
        std::uint32_t ring, point;
    };
    for (const Case c : {Case{0, 8}, Case{5, 3}, Case{13, 20}, Case{31, 27}}) {
        const BranchTube::RingFrame& frame = frames[c.ring];
        const Vec3 across = cross(BranchTube::kFrameReference - frame.centre, frame.tangent);
        const Vec3 side1 = unit(across);
        const Vec3 side2 = unit(cross(across, frame.tangent));
        const float a = static_cast<float>(c.point) * 6.28318548f / static_cast<float>(n);
        const float ringRadius = kRadius * static_cast<float>(n - c.ring) / static_cast<float>(n);
        const auto place = [&](const Vec3& second) {
            return frame.centre + (side1 * std::cos(a) + second * std::sin(a)) * ringRadius;
        };
        EXPECT_EQ(at(c.ring, c.point).position, place(side2))
            << "ring " << c.ring << " point " << c.point;
        EXPECT_NE(place(side2), place(unit(cross(side1, frame.tangent))))
            << "ring " << c.ring << " point " << c.point << ": both orders agree";
    }
}

TEST_F(EffectBranchTubeTest, RisesAlongYWithinAThirdOfTheAxisAndStopsShortOfItsLength) {
    for (std::uint32_t j = 1; j < n; ++j) {
        EXPECT_GT(frames[j].centre.y, frames[j - 1].centre.y) << "ring " << j;
        // Segment ends lie within 1/3 of the axis; the tangents add a little between them.
        EXPECT_LE(std::abs(frames[j].centre.x), 0.37f) << "ring " << j;
        EXPECT_LE(std::abs(frames[j].centre.z), 0.37f) << "ring " << j;
    }
    // The last ring is three quarters into the last segment, below the top.
    EXPECT_LT(frames[n - 1].centre.y, kLength);
    EXPECT_GT(frames[n - 1].centre.y, kLength * 7.0f / 8.0f);
}

TEST_F(EffectBranchTubeTest, NormalsPointAwayFromTheCentreLine) {
    for (std::uint32_t j = 0; j < n; ++j)
        for (std::uint32_t k = 0; k < n; ++k)
            ASSERT_GT(dot(at(j, k).normal, at(j, k).position - frames[j].centre), 0.0f)
                << "ring " << j << " point " << k;
}

// sweepTicks below segmentCount: one ring per segment, each at a segment start.
TEST(EffectBranchTubeShortSweepTest, PutsOneRingOnEachSegmentStart) {
    const BranchTube tube(0.3f, 8.0f, Color4{}, 5, 8);
    EXPECT_EQ(BranchTube::segmentTicks(5, 8), 1u);
    EXPECT_EQ(tube.vertices.size(), 64u);
    EXPECT_EQ(tube.triangles.size(), 7u * 8u * 2u);

    const auto frames = BranchTube::centreLine(8.0f, 5, 8);
    ASSERT_EQ(frames.size(), 8u);
    for (std::uint32_t j = 0; j < 8; ++j) {
        EXPECT_FLOAT_EQ(frames[j].centre.y, static_cast<float>(j)) << "ring " << j;
        EXPECT_EQ(frames[j].tangent.y, 1.0f) << "ring " << j;
    }
}

// Only the length differs between tubes: the sideways wander is shared.
TEST(EffectBranchTubeShortSweepTest, TubesOfOtherLengthsShareTheSidewaysOffsets) {
    const auto shortTube = BranchTube::centreLine(4.0f, 5, 8);
    const auto longTube = BranchTube::centreLine(15.0f, 5, 8);
    for (std::size_t j = 1; j < shortTube.size(); ++j) {
        EXPECT_EQ(shortTube[j].centre.x, longTube[j].centre.x);
        EXPECT_EQ(shortTube[j].centre.z, longTube[j].centre.z);
        EXPECT_NE(shortTube[j].centre.y, longTube[j].centre.y);
        EXPECT_LE(std::abs(shortTube[j].centre.x), 1.0f / 3.0f);
        EXPECT_LE(std::abs(shortTube[j].tangent.z), 0.125f);
    }
}

}  // namespace
}  // namespace demo
