#include "effects/plasma/plasma_effect.h"

#include "effects/plasma/plasma_field.h"
#include "effects/spinning_node.h"
#include "effects/stage.h"
#include "render/outline_font.h"

namespace demo {

namespace {
constexpr std::uint32_t kCellsPerSide = 32;
constexpr float kFieldSize = 6.0f;                     // world units
constexpr Color4 kLowColour{0.0f, 1.0f, 0.0f, 1.0f};   // green
constexpr Color4 kHighColour{1.0f, 0.0f, 1.0f, 1.0f};  // magenta
constexpr Vec3 kTumbleRate{1.0f, 1.0f, 0.0f};          // degrees per tick about x and y

constexpr Color4 kTitleColour{0.0f, 1.0f, 0.5f, 1.0f};
constexpr Vec3 kTitlePosition{0.6f, -0.6f, 5.0f};  // lower right, 2 units in front of the eye
constexpr Vec3 kTitleScale{0.15f, 0.15f, 0.15f};
constexpr Vec3 kTitleSpinRate{0.0f, 5.0f, 0.0f};  // degrees per tick: a turn every 72 ticks

constexpr Color4 kBackground{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec3 kOrigin{0.0f, 0.0f, 0.0f};
}  // namespace

PlasmaEffect::PlasmaEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      field(kCellsPerSide, kFieldSize, kLowColour, kHighColour),
      volume(&field, kOrigin, kOrigin, kTumbleRate),
      title(window, "Arial", kTitleColour, "3D Plasma"),
      titleSpin(&title, kTitlePosition, kOrigin, kTitleSpinRate, kTitleScale) {
    tickGroup.add(&field);
    tickGroup.add(&volume.animator);
    renderGroup.add(&volume.animator);
    tickGroup.add(&titleSpin.animator);
    renderGroup.add(&titleSpin.animator);
}

void PlasmaEffect::begin() {
    setStage(*window, kBackground, kFrontEye);
}

}  // namespace demo
