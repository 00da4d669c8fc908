#pragma once
// The vertex and index records that OpenGL reads in place from a Mesh or
// LineStrip, with a fixed stride of 48 bytes.
#include <cstddef>
#include <cstdint>

#include "base/color4.h"
#include "base/vec3.h"

namespace demo {

struct Vertex {
    Vec3 position;   // object space, world units
    Vec3 normal;     // unit after computeNormals; zero while building
    float u = 0.0f;  // texture coordinates: stored, never drawn
    float v = 0.0f;
    Color4 colour{0.0f, 0.0f, 0.0f, 1.0f};  // lit material colour, each 0..1
};

static_assert(sizeof(Vertex) == 48, "OpenGL reads vertices with a 48-byte stride");
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 12);
static_assert(offsetof(Vertex, u) == 24);
static_assert(offsetof(Vertex, v) == 28);
static_assert(offsetof(Vertex, colour) == 32);

/// Three indices into the owning vertex list; counter-clockwise seen from the front.
struct Triangle {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

static_assert(sizeof(Triangle) == 12, "OpenGL reads indices as packed 32-bit triples");

}  // namespace demo
