/*
 * Nests a glyph in spin, offset, orbit, offset and roll, each wrapping the one before, so the
 * transforms apply to the letter in member order.
 */
#include "effects/tunnel/tunnel_letter.h"

namespace demo {

namespace {
constexpr Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec3 kOrigin{0.0f, 0.0f, 0.0f};
constexpr Vec3 kUnit{1.0f, 1.0f, 1.0f};
}  // namespace

// With angle 10 and radius 20, 190 steps of −1 degree turn the ring offset to (−20, 0, 0), which
// centreNode's +20 cancels: the letter is then at the eye.
TunnelLetter::TunnelLetter(RenderWindow* window, const TitleLetter& letter, float ringRadius)
    : font(window, "Arial", kWhite, letter.text),
      spin(&font, kOrigin, kOrigin, Vec3{0.0f, 1.0f, 0.5f}),
      ringNode(&spin.animator, Vec3{ringRadius, 0.0f, 0.0f}, kOrigin, kUnit),
      orbit(&ringNode, kOrigin, Vec3{0.0f, letter.angle, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}),
      centreNode(&orbit.animator, Vec3{ringRadius, 0.0f, 0.0f}, kOrigin, kUnit),
      roll(&centreNode, kOrigin, kOrigin, Vec3{0.0f, 0.0f, 1.0f}) {}

}  // namespace demo
