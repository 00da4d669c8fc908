#pragma once
// The solid shape of one glyph: front face, back face and side walls as an
// indexed triangle list, in em units (one em = 1 unit), ready to be replayed
// into a display list.
#include <cstdint>
#include <vector>

#include "base/vec3.h"

namespace demo {

/// Depth of the extrusion in em: the front face lies at z = 0, the back face
/// at z = −kGlyphDepth.
inline constexpr float kGlyphDepth = 0.2f;

struct GlyphVertex {
    Vec3 position;  // em; baseline at y = 0, z in [−kGlyphDepth, 0]
    Vec3 normal;    // unit; +z on the front face, −z on the back, outward on the walls
};

struct GlyphShape {
    std::vector<GlyphVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    float advance = 0.0f;                // em the pen moves along +x after the glyph
};

}  // namespace demo
