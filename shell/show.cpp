#include "shell/show.h"

#include <array>
#include <new>

#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "scenes/effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/render_window.h"

namespace demo {

namespace {

/// One effect of the running order: how to build it and how long it plays.
struct ShowEntry {
    Effect* (*make)(RenderWindow*);  // null when memory cannot be had
    std::uint32_t tickLimit;         // the effect's own tick limit
};

template <class E>
constexpr ShowEntry entry() {
    return {[](RenderWindow* window) -> Effect* { return new (std::nothrow) E(window); },
            E::kTickLimit};
}

// The running order. Every effect builds all of its geometry in its
// constructor; Spiral + Branches draws from rand() after Torsion & Fractal.
constexpr std::array kRunningOrder = {
    entry<TunnelEffect>(),
    entry<SpiralBranchesEffect>(),
};

}  // namespace

void assembleShow(RenderWindow& window, ScenePlaylist& playlist) {
    const Color4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < kRunningOrder.size(); ++i) {
        Effect* effect = kRunningOrder[i].make(&window);
        // An effect that could not be built leaves its scenes out of the show.
        if (effect == nullptr) continue;
        playlist.add(new (std::nothrow) FadeInScene(&window, effect, white));
        if (i + 1 < kRunningOrder.size())
            playlist.add(new (std::nothrow) FadeOutScene(&window, effect, white));
    }
}

std::uint32_t showTicks() {
    std::uint32_t ticks = 0;
    for (std::size_t i = 0; i < kRunningOrder.size(); ++i) {
        ticks += kRunningOrder[i].tickLimit + 1;
        if (i + 1 < kRunningOrder.size()) ticks += FadeScene::kFadeTicks;
    }
    return ticks;
}

}  // namespace demo
