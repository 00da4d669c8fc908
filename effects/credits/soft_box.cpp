#include "effects/credits/soft_box.h"

#include <array>
#include <cmath>

#include "effects/credits/soft_body_constants.h"

namespace demo {

namespace {

constexpr float kCornerNormal = 0.57735f;  // 1/√3: the corner normals until the first tick
constexpr float kShapeTolerance = 0.005f;  // world units

/// One corner of the unit box: signs of x, y, z and its texture coordinates.
struct Corner {
    float x, y, z;
    float u, v;
};
constexpr std::array<Corner, SoftBox::kVertexCount> kCorners = {{
    {1, -1, 1, 0, 0},
    {-1, -1, 1, 0, 1},
    {-1, -1, -1, 1, 1},
    {1, -1, -1, 1, 0},
    {1, 1, 1, 0, 0},
    {-1, 1, 1, 0, 1},
    {-1, 1, -1, 1, 1},
    {1, 1, -1, 1, 0},
}};

// Counter-clockwise seen from outside: +z, −z, +x, −x, −y, +y faces.
constexpr std::array<Triangle, 12> kTriangles = {{
    {0, 4, 5},
    {5, 1, 0},
    {7, 3, 2},
    {2, 6, 7},
    {0, 3, 7},
    {7, 4, 0},
    {5, 6, 2},
    {2, 1, 5},
    {1, 2, 3},
    {3, 0, 1},
    {4, 7, 6},
    {6, 5, 4},
}};

constexpr std::array<std::array<std::uint32_t, 2>, 4> kDiagonals = {
    {{0, 6}, {1, 7}, {2, 4}, {3, 5}}};

float distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(lengthSquared(a - b));
}

}  // namespace

SoftBox::SoftBox(const Vec3& extent, const Vec3& centre, const Color4& colour) {
    const Vec3 half{0.5f * extent.x, 0.5f * extent.y, 0.5f * extent.z};
    for (const Corner& c : kCorners) {
        Vertex vertex;
        vertex.position = Vec3{c.x * half.x, c.y * half.y, c.z * half.z};
        vertex.normal = Vec3{c.x * kCornerNormal, c.y * kCornerNormal, c.z * kCornerNormal};
        vertex.u = c.u;
        vertex.v = c.v;
        vertex.colour = colour;
        vertices.push_back(vertex);
    }
    triangles.assign(kTriangles.begin(), kTriangles.end());
    for (Vertex& vertex : vertices) vertex.position += centre;

    // The vertex list is final from here on: particles and constraints point into it.
    const float mass = kBoxMass / static_cast<float>(kVertexCount);
    particles.reserve(kVertexCount);
    for (Vertex& vertex : vertices)
        particles.push_back(Particle{vertex.position, kStepSquared, &vertex.position, mass, Vec3{},
                                     false, kBodyDamping});

    shape.reserve(kConstraintCount);
    for (const Triangle& t : triangles) {
        addEdgeConstraint(t.a, t.b);
        addEdgeConstraint(t.a, t.c);
        addEdgeConstraint(t.b, t.c);
    }
    for (const auto& [a, b] : kDiagonals) addEdgeConstraint(a, b);

    weights.reserve(kVertexCount);
    for (Particle& particle : particles) {
        weights.emplace_back(&particle, &kGravityAcceleration);
        forces.push_back(&weights.back());
    }
}

void SoftBox::addEdgeConstraint(std::uint32_t a, std::uint32_t b) {
    Vec3& pa = vertices[a].position;
    Vec3& pb = vertices[b].position;
    shape.emplace_back(&pa, &pb, distance(pa, pb), kShapeTolerance);
    constraints.push_back(&shape.back());
}

void SoftBox::tick() {
    keepVertices();  // a smooth picture blends from here
    ParticleSystem::tick();
    computeNormals();
}

}  // namespace demo
