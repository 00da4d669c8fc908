#pragma once
// JuliaLandscape: a square sheet of triangles over a JuliaGrid, each vertex
// raised and coloured by its escape count. Rows run along x, columns along z,
// heights along y; the sheet faces +y. The inside of the set forms opaque
// plateaus at full height; the outside lies flat with alpha near 0.
// Drawn by the plain Mesh render; changes no GL state.
#include <cstdint>

#include "base/color4.h"
#include "effects/torsion_fractal/julia_grid.h"
#include "render/mesh.h"

namespace demo {

class JuliaLandscape : public Mesh {
  public:
    static constexpr std::uint32_t kIterations = 24;

    /// size: side of the sheet in world units, centred on the origin.
    /// heightScale: height of a count of 24, world units. n: cells per side
    /// ((n + 1)² vertices, 2n² triangles). Colours are blended from lowColour
    /// (count 0) to highColour (count 24) per channel, alpha included.
    JuliaLandscape(float size, float heightScale, std::uint32_t n, const Color4& lowColour,
                   const Color4& highColour);

    JuliaGrid grid;  // (n + 1) × (n + 1) counts of c = 0.285 + 0.013i over −2 … 2
};

}  // namespace demo
