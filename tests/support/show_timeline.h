#pragma once
// The show's timeline as the effects make it: each scene plays its effect's
// tick limit plus one ticks and, all but the closing credits, a fade to white
// after. The music is composed to it; a test that sums these to showTicks()
// keeps the list in step with the running order.
#include <array>
#include <cstdint>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "scenes/fade_scene.h"
#include "shell/tick_length.h"

namespace demo::testing {

struct SceneTiming {
    const char* name;
    std::uint32_t ticks;  // with its fade-out
};

inline constexpr std::array<SceneTiming, 6> kSceneTimings = {{
    {"Torsion & Fractal", TorsionFractalEffect::kTickLimit + 1 + FadeScene::kFadeTicks},
    {"Metaballs", MetaballsEffect::kTickLimit + 1 + FadeScene::kFadeTicks},
    {"Tunnel", TunnelEffect::kTickLimit + 1 + FadeScene::kFadeTicks},
    {"Spiral + Branches", SpiralBranchesEffect::kTickLimit + 1 + FadeScene::kFadeTicks},
    {"3D Plasma", PlasmaEffect::kTickLimit + 1 + FadeScene::kFadeTicks},
    {"Credits", CreditsEffect::kTickLimit + 1},
}};

/// Seconds from the show's start to scene `scene`'s first tick (the show's
/// end for the scene after the last).
inline double sceneStartSeconds(std::size_t scene) {
    std::uint32_t ticks = 0;
    for (std::size_t i = 0; i < scene && i < kSceneTimings.size(); ++i)
        ticks += kSceneTimings[i].ticks;
    return ticks * (kTickMs / 1000.0);
}

}  // namespace demo::testing
