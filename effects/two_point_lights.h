#pragma once
// The lighting several effects share: ambient (0.5, 0.5, 0.5) and two white
// point lights with linear attenuation 0.4, one above and to the left just in
// front of the eye's target area, one behind the eye and a little above it.
namespace demo {

class Camera;

/// Replaces the camera's lights and ambient with the two-light set:
/// entry 0 at (−1, 6, −2), entry 1 at (0, 2.5, 10), spot direction (0, 0, 1).
void setTwoPointLights(Camera& camera);

}  // namespace demo
