#pragma once
// The camera and lights that Torsion & Fractal, Metaballs, Spiral + Branches
// and 3D Plasma share:
// eye at (0, 0, 7) looking down −z with +y up, grey ambient light, and two
// white point lights, one high behind the scene and one in front of the eye.
#include "sim/color4.h"

namespace demo {

class RenderWindow;

/// Sets the clear colour to background, the camera's eye, direction, up and
/// ambient (0.5 grey), and replaces its lights by the two point lights
/// (positions (−1, 6, −2) and (0, 2.5, 10), linear attenuation 0.4 per unit).
/// Calling it again sets the same values: always exactly two lights.
void setFrontStage(RenderWindow& window, const Color4& background);

}  // namespace demo
