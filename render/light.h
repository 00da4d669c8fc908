#pragma once
#include <cstdint>

#include "base/color4.h"
#include "base/lerp.h"
#include "base/vec3.h"

namespace demo {

enum class LightKind : std::int32_t { Ambient = 0, Point = 1, Directional = 2, Spot = 3 };

/// One light as a plain value, handed to the device by the camera (the
/// light with entry i of Camera::lights is light i). Position and spot
/// direction are in world units; the device takes w from the kind (1 for
/// Point and Spot, 0 for Directional), whatever position[3] holds.
struct Light {
    Light(LightKind kind, const Color4& colour, const Vec3& position, const Vec3& spotDirection)
        : kind(kind),
          colour(colour),
          position{position.x, position.y, position.z, 0.0f},
          spotDirection(spotDirection) {}

    LightKind kind;
    Color4 colour;
    float position[4];  // x, y, z, w (w unused: the kind decides it)
    Vec3 spotDirection;
    float spotExponent = 0.0f;  // 0..128
    float spotCutoff = 180.0f;  // degrees; 180 = no cone
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;     // per world unit
    float quadraticAttenuation = 0.0f;  // per world unit squared
};

/// Every number of a lerped towards b's by w (base/lerp.h); the kind is b's.
inline Light lerp(const Light& a, const Light& b, float w) {
    Light out = b;
    out.colour = lerp(a.colour, b.colour, w);
    for (int i = 0; i < 4; ++i) out.position[i] = lerp(a.position[i], b.position[i], w);
    out.spotDirection = lerp(a.spotDirection, b.spotDirection, w);
    out.spotExponent = lerp(a.spotExponent, b.spotExponent, w);
    out.spotCutoff = lerp(a.spotCutoff, b.spotCutoff, w);
    out.constantAttenuation = lerp(a.constantAttenuation, b.constantAttenuation, w);
    out.linearAttenuation = lerp(a.linearAttenuation, b.linearAttenuation, w);
    out.quadraticAttenuation = lerp(a.quadraticAttenuation, b.quadraticAttenuation, w);
    return out;
}

}  // namespace demo
