#pragma once
// The angle constants of the show, in 32-bit floats. Every one comes from the
// float nearest π, so 2π is the float 6.2831855 wherever it is written.
// Generators work in radians; angles handed to OpenGL are degrees.

namespace demo {

inline constexpr float kPi = 3.1415927f;                  // radians in half a turn
inline constexpr float kTwoPi = 2.0f * kPi;               // radians in a turn: 6.2831855
inline constexpr float kRadiansPerDegree = kPi / 180.0f;  // 0.0174532924
inline constexpr float kDegreesPerRadian = 180.0f / kPi;  // 57.2957764

static_assert(kTwoPi == 6.2831855f && kRadiansPerDegree == 0.0174532924f &&
              kDegreesPerRadian == 57.2957764f);

/// degrees × π / 180, formed in that order (degrees × kRadiansPerDegree may
/// differ in the last bit).
constexpr float radiansFromDegrees(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace demo
