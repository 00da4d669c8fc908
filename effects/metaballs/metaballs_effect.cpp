#include "effects/metaballs/metaballs_effect.h"

#include <array>

#include "effects/metaballs/closed_path.h"
#include "effects/metaballs/metaball_field.h"
#include "effects/metaballs/title_letter_seed.h"
#include "effects/metaballs/wandering_balls.h"
#include "effects/stage.h"
#include "render/outline_font.h"
#include "render/transform_node.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"
#include "sim/min_std_random.h"

namespace demo {

namespace {
// The field: threshold 1 over 38³ cells in a cube of side 6, marbled from
// black to light blue.
constexpr float kIsoLevel = 1.0f;
constexpr std::uint32_t kCellsPerSide = 38;
constexpr float kFieldSize = 6.0f;  // world units
constexpr Color4 kDarkColour{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color4 kLightColour{0.5f, 0.5f, 1.0f, 1.0f};

// The title: one letter every 0.3 units along a row below the blobs.
constexpr std::array<const char*, 9> kTitle = {"M", "e", "t", "a", "b", "a", "l", "l", "s"};
constexpr Vec3 kFirstHome{-1.0f, -1.0f, 3.0f};
constexpr float kLetterSpacing = 0.3f;  // world units along x
constexpr Color4 kLetterColour{0.0f, 0.5f, 1.0f, 1.0f};
constexpr Vec3 kLetterScale{0.5f, 0.5f, 0.5f};
constexpr Vec3 kLetterSpin{0.05f, 9.0f, 4.5f};     // degrees per tick about x, y, z
constexpr std::uint32_t kLetterSegmentTicks = 40;  // three segments: a 120-tick loop
constexpr std::size_t kLetterKnots = 3;            // home and two far points
// A unit value is next() × 2 − 1 (tangents), a far value next() × 8 − 4 (points).
constexpr double kUnitSpan = 2.0;
constexpr double kUnitLow = -1.0;
constexpr double kFarSpan = 8.0;
constexpr double kFarLow = -4.0;

constexpr Color4 kBackground{0.8f, 0.8f, 0.8f, 1.0f};  // light grey
}  // namespace

MetaballsEffect::MetaballsEffect(RenderWindow* window) : Effect(window, kTickLimit) {
    auto* field =
        new MetaballField(kIsoLevel, kCellsPerSide, kFieldSize, kDarkColour, kLightColour);
    addWanderingBalls(*field);
    tickGroup.add(field);
    renderGroup.add(field);

    Vec3 home = kFirstHome;
    for (const char* letter : kTitle) {
        addTitleLetter(home, letter);
        home.x += kLetterSpacing;
    }
}

void MetaballsEffect::addTitleLetter(const Vec3& home, const char* text) {
    MinStdRandom g;
    g.seed(titleLetterSeed(text));
    std::array<Knot, kLetterKnots> knots;
    knots[0] = {home, drawVector(g, kUnitSpan, kUnitLow)};
    for (std::size_t i = 1; i < knots.size(); ++i) {
        knots[i].point = drawVector(g, kFarSpan, kFarLow);
        knots[i].tangent = drawVector(g, kUnitSpan, kUnitLow);
    }
    Curve* loop = makeClosedPath(knots, kLetterSegmentTicks);
    auto* spin = new LinearCurve(Vec3{0, 0, 0}, kLetterSpin);
    auto* font = new OutlineFont(window, "Arial", kLetterColour, text);
    auto* node = new TransformNode(font, Vec3{0, 0, 0}, Vec3{0, 0, 0}, kLetterScale);
    auto* animator = new Animator(node, loop, spin, nullptr);
    tickGroup.add(animator);
    renderGroup.add(animator);
}

void MetaballsEffect::begin() {
    setStage(*window, kBackground, kFrontEye);
}

}  // namespace demo
