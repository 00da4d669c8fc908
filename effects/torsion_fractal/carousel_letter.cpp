/*
 * Wires one letter's chain of nodes from the inside out. Each initialiser takes the address of a
 * member declared earlier, so the declaration order in the class must be kept.
 */
#include "effects/torsion_fractal/carousel_letter.h"

namespace demo {

namespace {
const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec3 kZero{0.0f, 0.0f, 0.0f};
const Vec3 kOne{1.0f, 1.0f, 1.0f};
const Vec3 kQuarterTurn{0.0f, 90.0f, 0.0f};  // degrees about y
}  // namespace

CarouselLetter::CarouselLetter(RenderWindow* window, const TitleLetter& letter, const Vec3& axis)
    : font(window, "Arial", kWhite, letter.text),
      letterNode(&font, Vec3{kRingRadius, 0.0f, 0.0f}, kQuarterTurn, kOne),
      carouselCurve(Vec3{0.0f, letter.angle, 0.0f}, Vec3{0.0f, kDegreesPerTick, 0.0f}),
      carouselNode(&letterNode, kZero, kZero, kOne),
      animator(&carouselNode, nullptr, &carouselCurve, nullptr),
      outerNode(static_cast<Renderable*>(&animator), axis, kQuarterTurn, kOne) {}

}  // namespace demo
