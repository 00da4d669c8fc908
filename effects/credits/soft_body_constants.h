#pragma once
// Settings shared by the credits' simulated bodies: the soft boxes and the
// ropes that hang them.
#include <cstdint>

#include "base/color4.h"
#include "base/vec3.h"

namespace demo {

inline constexpr float kTimeStep = 0.05f;                     // per tick
inline constexpr float kStepSquared = kTimeStep * kTimeStep;  // 0.0025000001, single precision
inline constexpr float kBodyDamping = 0.025f;                 // 0 = none, 1 = full
inline constexpr float kBoxMass = 0.15f;                      // whole box, shared by its 8 corners
inline constexpr float kRopeMass = 0.15f;                     // whole rope, shared by its vertices
inline constexpr std::uint32_t kRopeSegments = 8;             // springs per rope
inline constexpr float kRopeStretchStiffness = 5.0f;
inline constexpr float kRopeCompressStiffness = 0.0f;  // ropes pull, never push
inline constexpr Color4 kRopeColour{1.0f, 1.0f, 1.0f, 1.0f};

/// The acceleration every Gravity force of the bodies points at (world units
/// per tick² before the step's scaling).
inline const Vec3 kGravityAcceleration{0.0f, -3.0f, 0.0f};

}  // namespace demo
