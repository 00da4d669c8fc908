/*
 * Builds tiny meshes by hand and checks the vertex normals computed from them: direction, length,
 * the zero case and repeatability. The normal tests get their mesh from meshOf, which sets
 * positions and triangles and leaves other vertex fields at their defaults. A last test covers the
 * vertices that resizing creates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/mesh.h"

namespace demo {
namespace {

Mesh meshOf(std::initializer_list<Vec3> positions, std::initializer_list<Triangle> triangles) {
    Mesh mesh;
    for (const Vec3& p : positions) {
        Vertex v;
        v.position = p;
        mesh.vertices.push_back(v);
    }
    mesh.triangles.assign(triangles);
    return mesh;
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 0.003f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ComputeNormals, WindingDecidesTheSide) {
    struct Case {
        Triangle triangle;
        Vec3 normal;
    };
    // The edges (1,0,0) and (0,1,0) have cross product (0,0,1); swapping the last two indices
    // swaps the factors and flips the sign.
    const Case cases[] = {{{0, 1, 2}, {0, 0, 1}}, {{0, 2, 1}, {0, 0, -1}}};
    for (const Case& c : cases) {
        Mesh mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c.triangle});
        mesh.computeNormals();
        for (const Vertex& v : mesh.vertices) expectNear(v.normal, c.normal);
    }
}

TEST(ComputeNormals, UnusedVertexAndDegenerateTriangleGiveExactZeroNotNaN) {
    // Vertices 1 and 2 coincide, so the triangle's cross product is zero and there is no length to
    // divide by. No triangle names vertex 3.
    Mesh mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {5, 5, 5}}, {{0, 1, 2}});
    mesh.vertices[3].normal = Vec3{7, 7, 7};  // stale value must be cleared
    mesh.computeNormals();
    for (const Vertex& v : mesh.vertices) {
        EXPECT_EQ(v.normal, (Vec3{0, 0, 0}));
    }
}

TEST(ComputeNormals, SharedVertexLeansTowardsTheLargerFace) {
    // Vertex 0 is shared by a large triangle in the z = 0 plane and a small
    // one in the x = 0 plane.
    Mesh mesh =
        meshOf({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 2}, {0, 3, 4}});
    mesh.computeNormals();
    const Vec3 n = mesh.vertices[0].normal;
    // The cross products are (0,0,100) and (-1,0,0), so weighting by area gives z near 1. Equal
    // weights would give about 0.707 and fail.
    EXPECT_GT(n.z, 0.9f);
    EXPECT_LT(n.x, 0.0f);
    EXPECT_NEAR(lengthSquared(n), 1.0f, 0.004f);
}

TEST(ComputeNormals, RunningTwiceGivesTheSameNormals) {
    Mesh mesh =
        meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}});
    mesh.computeNormals();
    // A copy, because the second call writes to the same vertices.
    const auto first = mesh.vertices;
    mesh.computeNormals();
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(mesh.vertices[i].normal, first[i].normal);
}

TEST(Mesh, ResizedVertexListHoldsZeroVerticesWithAlphaOne) {
    Mesh mesh;
    mesh.resizeVertices(3);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_EQ(v.position, (Vec3{0, 0, 0}));
        EXPECT_EQ(v.colour, (Color4{0, 0, 0, 1}));
    }
}

}  // namespace
}  // namespace demo
