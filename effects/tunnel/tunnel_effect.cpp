/*
 * Keeps the eye still inside a torus and moves the world around it: stream turns the torus, roll
 * wraps stream, and each letter brings a nest of animated nodes of its own. Every animator in a
 * nest is ticked, but only the outermost is drawn, since the rest hang below it.
 */
#include "effects/tunnel/tunnel_effect.h"

#include <iterator>

#include "effects/stage.h"

namespace demo {

namespace {

constexpr Color4 kDarkWall{0.4f, 0.0f, 0.4f, 1.0f};
constexpr Color4 kLightWall{1.0f, 0.5f, 1.0f, 1.0f};
constexpr std::uint32_t kSegments = 100;
constexpr Vec3 kOrigin{0.0f, 0.0f, 0.0f};

/// The title, one letter each, with its ring angle at tick 0.
constexpr TitleLetter kTitle[] = {
    {"T", 0.0f}, {"U", 10.0f}, {"N", 20.0f}, {"N", 30.0f}, {"E", 40.0f}, {"L", 50.0f}, {"!", 60.0f},
};

}  // namespace

// Shifting the torus by kRingRadius along x brings its centre line through the origin, where
// begin() places the eye.
TunnelEffect::TunnelEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      torus(kRingRadius, kTubeRadius, kDarkWall, kLightWall, kSegments),
      stream(&torus, Vec3{kRingRadius, 0.0f, 0.0f}, kOrigin, Vec3{0.0f, 2.0f, 0.0f}),
      roll(&stream.animator, kOrigin, kOrigin, Vec3{0.0f, 0.0f, 1.0f}) {
    tickGroup.add(&stream.animator);
    tickGroup.add(&roll.animator);
    renderGroup.add(&roll.animator);
    letters.reserve(std::size(kTitle));
    for (const TitleLetter& letter : kTitle) addTitleLetter(letter);
}

void TunnelEffect::addTitleLetter(const TitleLetter& letter) {
    letters.push_back(std::make_unique<TunnelLetter>(window, letter, kRingRadius));
    TunnelLetter& built = *letters.back();
    tickGroup.add(&built.spin.animator);
    tickGroup.add(&built.orbit.animator);
    // This roll is separate from the tunnel's, so the two must keep the same rate for letters and
    // wall to stay aligned.
    tickGroup.add(&built.roll.animator);
    renderGroup.add(&built.roll.animator);
}

void TunnelEffect::begin() {
    setStage(*window, Color4{0.0f, 0.0f, 0.0f, 1.0f}, kOrigin);
}

}  // namespace demo
