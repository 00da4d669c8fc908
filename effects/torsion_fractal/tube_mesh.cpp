/*
 * Builds a capped cylinder as one indexed mesh: rings of vertices, then the two cap centres, then
 * the side and cap triangles that refer to them by index. The class's index helpers assume exactly
 * this vertex order, so the loops and the helpers must change together.
 */
#include "effects/torsion_fractal/tube_mesh.h"

#include <cmath>

#include "base/angles.h"

namespace demo {

float TubeMesh::ringAngle(std::uint32_t j) const {
    return kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
}

TubeMesh::TubeMesh(float radius, float length, std::uint32_t segments, const Color4& colour)
    : radius(radius), length(length), segments(segments), colour(colour) {
    const std::uint32_t n = segments;
    const float rings = static_cast<float>(n);
    vertices.reserve(static_cast<std::size_t>(n) * (n + 1) + 2);
    auto addVertex = [&](const Vec3& position) {
        Vertex vertex;
        vertex.position = position;
        vertex.colour = colour;
        vertices.push_back(vertex);
    };
    for (std::uint32_t i = 0; i <= n; ++i) {
        // With length 6 and n = 64, ring 0 lies at −3, ring 32 at 0 and ring 64 at 3.
        const float y = static_cast<float>(i) * length / rings - length / 2.0f;
        for (std::uint32_t j = 0; j < n; ++j) {
            const float angle = ringAngle(j);
            addVertex({radius * std::cos(angle), y, radius * std::sin(angle)});
        }
    }
    addVertex({0.0f, -length / 2.0f, 0.0f});
    addVertex({0.0f, length / 2.0f, 0.0f});

    triangles.reserve(2 * static_cast<std::size_t>(n) * (n + 1));
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            const std::uint32_t a = ringVertex(i, j);
            // The modulo closes the ring: for n = 64, vertex 63 pairs with vertex 0.
            const std::uint32_t b = ringVertex(i, (j + 1) % n);
            const std::uint32_t c = ringVertex(i + 1, j);
            const std::uint32_t d = ringVertex(i + 1, (j + 1) % n);
            triangles.push_back({a, c, b});
            triangles.push_back({d, b, c});
        }
    }
    for (std::uint32_t j = 0; j < n; ++j)
        triangles.push_back({bottomCentre(), ringVertex(0, j), ringVertex(0, (j + 1) % n)});
    // The ring vertices are swapped compared with the bottom cap, because this cap faces the other
    // way and must still wind counter-clockwise from outside.
    for (std::uint32_t j = 0; j < n; ++j)
        triangles.push_back({topCentre(), ringVertex(n, (j + 1) % n), ringVertex(n, j)});
    computeNormals();
}

}  // namespace demo
