#pragma once
#include <cstdint>

#include "base/color4.h"
#include "base/vec3.h"

namespace demo {

enum class LightKind : std::int32_t { Ambient = 0, Point = 1, Directional = 2, Spot = 3 };

/// One OpenGL light as a plain value. Position and spot direction are in
/// world units; apply() writes w itself (1 for Point and Spot, 0 for Directional).
struct Light {
    Light(LightKind kind, const Color4& colour, const Vec3& position, const Vec3& spotDirection)
        : kind(kind),
          colour(colour),
          position{position.x, position.y, position.z, 0.0f},
          spotDirection(spotDirection) {}

    /// Hands the light to OpenGL as GL_LIGHT0 + index.
    void apply(std::uint32_t index);

    LightKind kind;
    Color4 colour;
    float position[4];  // x, y, z, w
    Vec3 spotDirection;
    float spotExponent = 0.0f;  // 0..128
    float spotCutoff = 180.0f;  // degrees; 180 = no cone
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;     // per world unit
    float quadraticAttenuation = 0.0f;  // per world unit squared
};

}  // namespace demo
