#pragma once
// The tunnel wall: a torus around the y axis, its ring in the plane y = 0,
// wound so that it is seen only from inside the tube (every triangle is
// counter-clockwise seen from the tube's centre line). Each vertex is
// coloured between two colours by 2D gradient noise, a soft mottle that jumps
// where the ring and the tube close on themselves.
#include <cstdint>

#include "base/color4.h"
#include "render/mesh.h"

namespace demo {

class TunnelTorus : public Mesh {
  public:
    /// ringRadius: world units from the y axis to the tube's centre line.
    /// tubeRadius: world units from the centre line to the wall. segments: n,
    /// both around the ring and around the tube (n × n vertices, 2 n² triangles).
    /// Vertex (i, j) has index i·n + j: i around the ring from +x towards +z,
    /// j around the tube from the outside (j = n/4 on top).
    TunnelTorus(float ringRadius, float tubeRadius, const Color4& colourA, const Color4& colourB,
                std::uint32_t segments);
};

}  // namespace demo
