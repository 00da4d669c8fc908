#pragma once
// The blends of a picture between two ticks (base/frame_blend.h): a value w
// of the way from a to b, for the plain values the show draws. Every helper
// gives a exactly at w = 0 (but for the sign of a zero); w runs 0 .. 1.
#include <cmath>

#include "base/vec3.h"
#include "base/vertex.h"

namespace demo {

/// a + (b − a) × w.
constexpr float lerp(float a, float b, float w) {
    return a + (b - a) * w;
}

/// lerp on x, y and z.
constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float w) {
    return {lerp(a.x, b.x, w), lerp(a.y, b.y, w), lerp(a.z, b.z, w)};
}

/// Degrees from a towards b the short way: a + d × w, d = b − a wrapped into −180 .. 180.
inline float angleLerp(float a, float b, float w) {
    return a + std::remainder(b - a, 360.0f) * w;
}

/// angleLerp on each Euler angle (degrees).
inline Vec3 angleLerp(const Vec3& a, const Vec3& b, float w) {
    return {angleLerp(a.x, b.x, w), angleLerp(a.y, b.y, w), angleLerp(a.z, b.z, w)};
}

/// lerp on every field: position, normal (not renormalised), u, v and colour.
constexpr Vertex lerp(const Vertex& a, const Vertex& b, float w) {
    Vertex out;
    out.position = lerp(a.position, b.position, w);
    out.normal = lerp(a.normal, b.normal, w);
    out.u = lerp(a.u, b.u, w);
    out.v = lerp(a.v, b.v, w);
    out.colour = lerp(a.colour, b.colour, w);
    return out;
}

}  // namespace demo
