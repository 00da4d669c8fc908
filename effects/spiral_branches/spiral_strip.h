#pragma once
// A flat Archimedean spiral in the z = 0 plane, drawn as one line strip. It
// leaves the centre along +y and winds clockwise seen from +z.
#include <cstdint>

#include "base/color4.h"
#include "render/line_strip.h"

namespace demo {

class SpiralStrip : public LineStrip {
  public:
    /// turns: whole turns from the centre outwards. maxRadius: world units;
    /// the radius grows by maxRadius / pointCount per point, so the last point
    /// stops one step short of it. pointCount: vertices (0 leaves it empty).
    SpiralStrip(std::uint32_t turns, float maxRadius, const Color4& colour,
                std::uint32_t pointCount);
};

}  // namespace demo
