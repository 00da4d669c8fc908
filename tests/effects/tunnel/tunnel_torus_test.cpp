// The tunnel wall: shape, winding towards the centre line and noise colours.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/tunnel/tunnel_torus.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

constexpr float R = 20.0f;
constexpr float r = 1.5f;
constexpr std::uint32_t n = 100;
constexpr Color4 kDark{0.4f, 0.0f, 0.4f, 1.0f};
constexpr Color4 kLight{1.0f, 0.5f, 1.0f, 1.0f};

// The point of the centre line (the circle of radius R in y = 0) nearest p.
Vec3 nearestOnCentreLine(const Vec3& p) {
    const float s = R / std::hypot(p.x, p.z);
    return {p.x * s, 0.0f, p.z * s};
}

class EffectTunnelTorusTest : public ::testing::Test {
  protected:
    static const TunnelTorus& torus() {
        static const TunnelTorus built(R, r, kDark, kLight, n);
        return built;
    }
    static const Vec3& at(std::uint32_t i, std::uint32_t j) {
        return torus().vertices[i * n + j].position;
    }
};

TEST_F(EffectTunnelTorusTest, HasNSquaredVerticesAndTwiceAsManyTriangles) {
    EXPECT_EQ(torus().vertices.size(), 10000u);
    EXPECT_EQ(torus().triangles.size(), 20000u);
}

TEST_F(EffectTunnelTorusTest, PlacesTheRingAroundYAndTheTubeAroundTheCentreLine) {
    EXPECT_TRUE(testing::vec3Near(at(0, 0), {R + r, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(testing::vec3Near(at(n / 2, 0), {-(R + r), 0.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(
        testing::vec3Near(at(n / 4, 0), {0.0f, 0.0f, R + r}, 1e-4f));  // θ = 90°: towards +z
    EXPECT_TRUE(testing::vec3Near(at(0, n / 2), {R - r, 0.0f, 0.0f}, 1e-5f));  // inside of the ring
    for (std::uint32_t i = 0; i < n; ++i) {
        ASSERT_NEAR(at(i, n / 4).y, r, 1e-5f) << "i " << i;  // top of the tube
        ASSERT_NEAR(std::hypot(at(i, n / 4).x, at(i, n / 4).z), R, 1e-4f) << "i " << i;
        for (std::uint32_t j = 0; j < n; ++j) {
            const Vec3 p = at(i, j);
            ASSERT_NEAR(std::sqrt(lengthSquared(p - nearestOnCentreLine(p))), r, 1e-4f);
        }
    }
}

TEST_F(EffectTunnelTorusTest, EveryTriangleFacesTheCentreLine) {
    const auto& v = torus().vertices;
    for (std::size_t t = 0; t < torus().triangles.size(); ++t) {
        const Triangle& tri = torus().triangles[t];
        const Vec3 p0 = v[tri.a].position;
        const Vec3 face = cross(v[tri.b].position - p0, v[tri.c].position - p0);
        const Vec3 centroid = (p0 + v[tri.b].position + v[tri.c].position) * (1.0f / 3.0f);
        ASSERT_GT(dot(face, nearestOnCentreLine(centroid) - centroid), 0.0f) << "triangle " << t;
    }
    // Smooth normals point inwards too, so the lights shade the inside.
    for (const Vertex& vertex : v)
        ASSERT_GT(dot(vertex.normal, nearestOnCentreLine(vertex.position) - vertex.position),
                  0.99f * r);
}

TEST_F(EffectTunnelTorusTest, ColoursLieBetweenTheTwoColoursAndVary) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const Vertex& vertex : torus().vertices) {
        // Every channel at the same fraction w of the way from dark to light.
        const float w = (vertex.colour.r - kDark.r) / (kLight.r - kDark.r);
        ASSERT_GE(w, 0.0f);
        ASSERT_LE(w, 1.0f);
        ASSERT_NEAR(vertex.colour.g, kDark.g + (kLight.g - kDark.g) * w, 1e-5f);
        ASSERT_NEAR(vertex.colour.b, kDark.b + (kLight.b - kDark.b) * w, 1e-5f);
        ASSERT_EQ(vertex.colour.a, 1.0f);
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
    // Vertex (0, 0) samples the noise at a lattice point, where it is 0: halfway.
    EXPECT_NEAR(torus().vertices[0].colour.r, 0.7f, 1e-6f);
}

TEST_F(EffectTunnelTorusTest, TwoToriWithTheSameArgumentsAreColouredAlike) {
    const TunnelTorus other(R, r, kDark, kLight, n);
    for (std::size_t k = 0; k < other.vertices.size(); ++k)
        ASSERT_EQ(other.vertices[k].colour, torus().vertices[k].colour) << "vertex " << k;
}

}  // namespace
}  // namespace demo
