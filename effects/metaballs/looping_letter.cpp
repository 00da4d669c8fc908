#include "effects/metaballs/looping_letter.h"

#include <array>

#include "effects/metaballs/title_letter_seed.h"
#include "sim/min_std_random.h"

namespace demo {

namespace {
constexpr Color4 kColour{0.0f, 0.5f, 1.0f, 1.0f};
constexpr Vec3 kScale{0.5f, 0.5f, 0.5f};
constexpr Vec3 kSpin{0.05f, 9.0f, 4.5f};     // degrees per tick about x, y, z
constexpr std::uint32_t kSegmentTicks = 40;  // three segments: a 120-tick loop
constexpr std::size_t kKnots = 3;            // home and two far points
// A unit value is next() × 2 − 1 (tangents), a far value next() × 8 − 4 (points).
constexpr double kUnitSpan = 2.0;
constexpr double kUnitLow = -1.0;
constexpr double kFarSpan = 8.0;
constexpr double kFarLow = -4.0;

/// The loop's knots: home with a random tangent, then two random far points.
std::array<Knot, kKnots> loopKnots(const Vec3& home, const char* text) {
    MinStdRandom g;
    g.seed(titleLetterSeed(text));
    std::array<Knot, kKnots> knots;
    knots[0] = {home, drawVector(g, kUnitSpan, kUnitLow)};
    for (std::size_t i = 1; i < knots.size(); ++i) {
        knots[i].point = drawVector(g, kFarSpan, kFarLow);
        knots[i].tangent = drawVector(g, kUnitSpan, kUnitLow);
    }
    return knots;
}
}  // namespace

LoopingLetter::LoopingLetter(RenderWindow* window, const Vec3& home, const char* text)
    : loop(loopKnots(home, text), kSegmentTicks),
      spin(Vec3{0, 0, 0}, kSpin),
      font(window, "Arial", kColour, text),
      node(&font, Vec3{0, 0, 0}, Vec3{0, 0, 0}, kScale),
      animator(&node, &loop, &spin, nullptr) {}

}  // namespace demo
