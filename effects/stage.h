#pragma once
// The stage that every effect sets in begin(): its clear colour, a camera on
// the z axis looking down −z with +y up, grey ambient light (0.5) and two
// white point lights with linear attenuation 0.4 per unit, one high behind
// the scene at (−1, 6, −2) and one in front of the eye at (0, 2.5, 10).
#include "base/color4.h"
#include "base/vec3.h"

namespace demo {

class RenderWindow;

/// The eye of the effects seen from the front (all but Tunnel and Credits).
inline constexpr Vec3 kFrontEye{0.0f, 0.0f, 7.0f};  // world units

/// Sets the clear colour to background, the camera's eye (world units),
/// direction (0, 0, −1) and up (0, 1, 0), and replaces its ambient and lights
/// by the stage's two. Calling it again sets the same values: always exactly
/// two lights, whatever the scene before left.
void setStage(RenderWindow& window, const Color4& background, const Vec3& eye);

}  // namespace demo
