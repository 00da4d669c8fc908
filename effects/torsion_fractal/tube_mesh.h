#pragma once
// TubeMesh: a closed cylinder about the y axis, centred on the origin, with
// n vertices per ring, n + 1 rings (the seam is not duplicated) and a centre
// vertex for each cap. Every triangle is counter-clockwise seen from outside.
// Drawn by the plain Mesh render; changes no GL state.
#include <cstdint>

#include "base/color4.h"
#include "render/mesh.h"

namespace demo {

class TubeMesh : public Mesh {
  public:
    /// Builds n(n + 1) + 2 vertices and 2n(n + 1) triangles, then the normals.
    TubeMesh(float radius, float length, std::uint32_t segments, const Color4& colour);

    /// Index of ring vertex j (0 … n − 1) of ring i (0 … n, bottom to top).
    std::uint32_t ringVertex(std::uint32_t ring, std::uint32_t j) const {
        return ring * segments + j;
    }
    std::uint32_t bottomCentre() const { return segments * (segments + 1); }
    std::uint32_t topCentre() const { return bottomCentre() + 1; }

    /// Angle of ring vertex j around the axis, radians: 2π·j/n.
    float ringAngle(std::uint32_t j) const;

    float radius;            // world units
    float length;            // extent along y, world units
    std::uint32_t segments;  // n: vertices per ring, and rings minus one
    Color4 colour;           // of every vertex
};

}  // namespace demo
