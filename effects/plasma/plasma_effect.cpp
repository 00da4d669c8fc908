#include "effects/plasma/plasma_effect.h"

#include "effects/front_stage.h"
#include "effects/plasma/plasma_field.h"
#include "render/outline_font.h"
#include "render/transform_node.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"

namespace demo {

namespace {
constexpr std::uint32_t kCellsPerSide = 32;
constexpr float kFieldSize = 6.0f;                     // world units
constexpr Color4 kLowColour{0.0f, 1.0f, 0.0f, 1.0f};   // green
constexpr Color4 kHighColour{1.0f, 0.0f, 1.0f, 1.0f};  // magenta
// The node is built turned 90° about y, but the tumble's first value (0, 0, 0)
// replaces that before the first frame.
constexpr Vec3 kFieldBuiltRotation{0.0f, 90.0f, 0.0f};
constexpr Vec3 kTumbleRate{1.0f, 1.0f, 0.0f};  // degrees per tick about x and y

constexpr Color4 kTitleColour{0.0f, 1.0f, 0.5f, 1.0f};
constexpr Vec3 kTitlePosition{0.6f, -0.6f, 5.0f};  // lower right, 2 units in front of the eye
constexpr Vec3 kTitleScale{0.15f, 0.15f, 0.15f};
constexpr Vec3 kTitleSpinRate{0.0f, 5.0f, 0.0f};  // degrees per tick: a turn every 72 ticks

constexpr Color4 kBackground{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec3 kOrigin{0.0f, 0.0f, 0.0f};
constexpr Vec3 kUnitScale{1.0f, 1.0f, 1.0f};
}  // namespace

PlasmaEffect::PlasmaEffect(RenderWindow* window) : Effect(window, kTickLimit) {
    auto* field = new PlasmaField(kCellsPerSide, kFieldSize, kLowColour, kHighColour);
    auto* fieldNode = new TransformNode(field, kOrigin, kFieldBuiltRotation, kUnitScale);
    auto* tumble = new LinearCurve(kOrigin, kTumbleRate);
    auto* fieldAnimator = new Animator(fieldNode, nullptr, tumble, nullptr);
    tickGroup.add(field);
    tickGroup.add(fieldAnimator);
    renderGroup.add(fieldAnimator);

    auto* title = new OutlineFont(window, "Arial", kTitleColour, "3D Plasma");
    auto* titleNode = new TransformNode(title, kTitlePosition, kOrigin, kTitleScale);
    auto* titleSpin = new LinearCurve(kOrigin, kTitleSpinRate);
    auto* titleAnimator = new Animator(titleNode, nullptr, titleSpin, nullptr);
    tickGroup.add(titleAnimator);
    renderGroup.add(titleAnimator);
}

void PlasmaEffect::begin() {
    setFrontStage(*window, kBackground);
}

}  // namespace demo
