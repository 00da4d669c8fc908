#include "shell/show.h"

#include <array>
#include <new>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "scenes/effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/render_window.h"

namespace demo {

namespace {

/// One effect of the running order: how to build it, how long it plays and
/// whether a fade to white closes it (every effect but the closing credits).
struct ShowEntry {
    Effect* (*make)(RenderWindow*);  // null when memory cannot be had
    std::uint32_t tickLimit;         // the effect's own tick limit
    bool fadesOut;                   // followed by a 20-tick FadeOutScene
};

template <class E>
constexpr ShowEntry entry(bool fadesOut = true) {
    return {[](RenderWindow* window) -> Effect* { return new (std::nothrow) E(window); },
            E::kTickLimit, fadesOut};
}

// The running order. Every effect builds all of its geometry in its
// constructor, so this is also the order in which the generators draw from
// rand(): the torsion tube's bump map first, then the branch cluster's shuffle.
constexpr std::array kRunningOrder = {
    entry<TorsionFractalEffect>(), entry<MetaballsEffect>(), entry<TunnelEffect>(),
    entry<SpiralBranchesEffect>(), entry<PlasmaEffect>(),
    entry<CreditsEffect>(false),  // the show ends with the credits, no fade-out
};

}  // namespace

void assembleShow(RenderWindow& window, ScenePlaylist& playlist) {
    const Color4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const ShowEntry& act : kRunningOrder) {
        Effect* effect = act.make(&window);
        // An effect that could not be built leaves its scenes out of the show.
        if (effect == nullptr) continue;
        playlist.add(new (std::nothrow) FadeInScene(&window, effect, white));
        if (act.fadesOut) playlist.add(new (std::nothrow) FadeOutScene(&window, effect, white));
    }
}

std::uint32_t showTicks() {
    std::uint32_t ticks = 0;
    for (const ShowEntry& act : kRunningOrder) {
        ticks += act.tickLimit + 1;
        if (act.fadesOut) ticks += FadeScene::kFadeTicks;
    }
    return ticks;
}

}  // namespace demo
