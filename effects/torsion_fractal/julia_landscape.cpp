/*
 * Turns the escape counts of a JuliaGrid into a mesh. The grid is built first, in the initialiser
 * list, with one sample per vertex; the constructor then reads it back for height and colour, and
 * joins the vertices into two triangles per cell.
 */
#include "effects/torsion_fractal/julia_landscape.h"

namespace demo {

namespace {

// The Julia set drawn: c = 0.285 + 0.013i, start points over [−2, 2)².
constexpr float kCRe = 0.285f;
constexpr float kCIm = 0.013f;
constexpr float kCorner = -2.0f;
constexpr float kExtent = 4.0f;
// Tied to kIterations = 24: the highest count must map to 1 for the blend to end at highColour.
constexpr float kPerCount = 1.0f / 24.0f;  // count → 0..1

}  // namespace

JuliaLandscape::JuliaLandscape(float size, float heightScale, std::uint32_t n,
                               const Color4& lowColour, const Color4& highColour)
    : grid(n + 1, n + 1, kIterations, kCRe, kCIm, kCorner, kExtent, kCorner, kExtent) {
    const std::uint32_t side = n + 1;
    const float cells = static_cast<float>(n);
    const float half = size / 2.0f;
    vertices.reserve(static_cast<std::size_t>(side) * side);
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            // A count of 12 with heightScale 2 gives height 1 and a colour halfway between the
            // two.
            const float h = static_cast<float>(grid.at(i, j));
            Vertex vertex;
            vertex.position = {static_cast<float>(i) * size / cells - half,
                               h * heightScale * kPerCount,
                               static_cast<float>(j) * size / cells - half};
            vertex.normal = {0.0f, 0.0f, 1.0f};
            vertex.colour = lerp(lowColour, highColour, h * kPerCount);
            vertices.push_back(vertex);
        }
    }
    triangles.reserve(2 * static_cast<std::size_t>(n) * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t here = i * side + k;
            const std::uint32_t below = (i + 1) * side + k;
            // Both triangles are wound so that their normals point towards +y.
            triangles.push_back({below, here, here + 1});
            triangles.push_back({here + 1, below + 1, below});
        }
    }
    computeNormals();
}

}  // namespace demo
