#include "shell/show.h"

#include <array>
#include <new>

#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "scenes/effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/render_window.h"

namespace demo {

namespace {

using EffectFactory = Effect* (*)(RenderWindow*);

/// Allocates and builds one effect; null when memory cannot be had.
template <class E>
Effect* makeEffect(RenderWindow* window) {
    return new (std::nothrow) E(window);
}

/// One place in the running order: how to build the effect, and whether a
/// fade to white closes it (every effect but the closing credits).
struct Act {
    EffectFactory make;
    bool fadesOut;
};

// The running order. Every effect builds all of its geometry in its
// constructor, so this is also the order in which the generators draw from
// rand(): the torsion tube's bump map first.
constexpr std::array kRunningOrder = {
    Act{&makeEffect<TorsionFractalEffect>, true},
};

}  // namespace

void assembleShow(RenderWindow& window, ScenePlaylist& playlist) {
    const Color4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Act& act : kRunningOrder) {
        Effect* effect = act.make(&window);
        // An effect that could not be built leaves its scenes out of the show.
        if (effect == nullptr) continue;
        playlist.add(new (std::nothrow) FadeInScene(&window, effect, white));
        if (act.fadesOut) playlist.add(new (std::nothrow) FadeOutScene(&window, effect, white));
    }
}

}  // namespace demo
