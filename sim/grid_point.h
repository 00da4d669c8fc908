#pragma once
// GridPoint: one sample of an isosurface grid. Its first 48 bytes have the
// layout of a Vertex, so a point's position and colour read like a vertex's.
#include <cstddef>

#include "base/color4.h"
#include "base/vec3.h"
#include "base/vertex.h"

namespace demo {

struct GridPoint {
    Vec3 position;                          // world units, fixed at construction
    Vec3 normal;                            // unused by the polygonizer
    float u = 0.0f;                         // unused
    float v = 0.0f;                         // unused
    Color4 colour{0.0f, 0.0f, 0.0f, 1.0f};  // interpolated onto the surface, each 0..1
    float value = 0.0f;                     // field sample, written by the field every tick
    bool inside = false;                    // normally value > isoLevel
};

static_assert(offsetof(GridPoint, position) == offsetof(Vertex, position));
static_assert(offsetof(GridPoint, normal) == offsetof(Vertex, normal));
static_assert(offsetof(GridPoint, u) == offsetof(Vertex, u));
static_assert(offsetof(GridPoint, colour) == offsetof(Vertex, colour));
static_assert(offsetof(GridPoint, value) == sizeof(Vertex));

}  // namespace demo
