#pragma once
// TorsionTube: the orange tube of Torsion & Fractal. Every tick each ring of
// the cylinder is turned by its own angle, taken from a spring chain whose
// first link follows a twist curve (so the twist climbs the tube as a wave),
// and pushed outwards by a fractal bump pattern; then the normals are rebuilt.
// Drawn by the plain Mesh render; changes no GL state.
#include <cstdint>

#include "base/tickable.h"
#include "effects/torsion_fractal/midpoint_height_map.h"
#include "effects/torsion_fractal/tube_mesh.h"
#include "effects/torsion_fractal/twist_chain.h"
#include "sim/scalar_curve.h"

namespace demo {

class TorsionTube : public TubeMesh, public Tickable {
  public:
    static constexpr std::uint32_t kBumpMaximum = 32;  // bump heights 1 … 31
    static constexpr std::int32_t kBumpRoughness = 2;
    static constexpr float kBumpPerHeight = 0.03f;  // radius grows 3 % per unit of height

    /// twist: turn of the bottom ring in radians per tick (not owned). Builds
    /// the bump map (drawing the C library's rand() once) and the chain.
    TorsionTube(float radius, float length, std::uint32_t segments, const Color4& colour,
                const ScalarCurve* twist);

    /// Keeps the vertices (Mesh::keepVertices), moves the chain's first link
    /// to the twist at the tick count, steps the chain, rebuilds every ring
    /// position from scratch, then the normals.
    void tick() override;

    MidpointHeightMap heightMap;  // (n + 1) × (n + 1), wraps both ways; column n unused
    TwistChain chain;             // n + 1 links, one per ring
    const ScalarCurve* twist;     // not owned
    std::uint32_t tickCount = 0;  // ticks run
};

}  // namespace demo
