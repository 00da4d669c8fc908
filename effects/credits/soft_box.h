#pragma once
// A cuboid mesh whose eight corners are particles held in shape by distance
// constraints along every triangle edge and the four body diagonals, so it
// swings, tips and deforms slightly while staying a box. Draws as a Mesh;
// changes no GL state beyond Mesh::render's client arrays.
#include <vector>

#include "base/color4.h"
#include "base/vec3.h"
#include "render/mesh.h"
#include "sim/distance_constraint.h"
#include "sim/gravity.h"
#include "sim/particle_system.h"

namespace demo {

class SoftBox : public Mesh, public ParticleSystem {
  public:
    static constexpr std::size_t kVertexCount = 8;
    static constexpr std::size_t kConstraintCount = 40;  // 12 triangles × 3 edges + 4 diagonals

    /// extent: width (x), height (y), depth (z) in world units; centre: where
    /// the box starts. Particle i moves vertex i. The box starts at rest with
    /// every constraint satisfied.
    SoftBox(const Vec3& extent, const Vec3& centre, const Color4& colour);
    SoftBox(const SoftBox&) = delete;  // particles and constraints point into it
    SoftBox& operator=(const SoftBox&) = delete;

    /// Keeps the vertices (Mesh::keepVertices), then one simulation step,
    /// then fresh normals for the moved corners.
    void tick() override;

  private:
    void addEdgeConstraint(std::uint32_t a, std::uint32_t b);

    std::vector<DistanceConstraint> shape;  // the 40 constraints, in list order
    std::vector<Gravity> weights;           // one per particle
};

}  // namespace demo
