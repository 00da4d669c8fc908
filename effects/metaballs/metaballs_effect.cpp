#include "effects/metaballs/metaballs_effect.h"

#include <array>

#include "effects/metaballs/wandering_balls.h"
#include "effects/stage.h"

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

constexpr Color4 kBackground{0.8f, 0.8f, 0.8f, 1.0f};  // light grey
}  // namespace

MetaballsEffect::MetaballsEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      field(kIsoLevel, kCellsPerSide, kFieldSize, kDarkColour, kLightColour),
      ballPaths(addWanderingBalls(field)) {
    tickGroup.add(&field);
    renderGroup.add(&field);

    Vec3 home = kFirstHome;
    for (const char* letter : kTitle) {
        letters.push_back(std::make_unique<LoopingLetter>(window, home, letter));
        tickGroup.add(&letters.back()->animator);
        renderGroup.add(&letters.back()->animator);
        home.x += kLetterSpacing;
    }
}

void MetaballsEffect::begin() {
    setStage(*window, kBackground, kFrontEye);
}

}  // namespace demo
