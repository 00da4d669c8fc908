#include "shell/show.h"

#include <array>
#include <new>

#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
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

// The running order. Every effect builds all of its geometry in its constructor.
constexpr std::array<EffectFactory, 2> kRunningOrder = {
    &makeEffect<MetaballsEffect>,  // 2nd
    &makeEffect<PlasmaEffect>,     // 5th
};

}  // namespace

void assembleShow(RenderWindow& window, ScenePlaylist& playlist) {
    const Color4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < kRunningOrder.size(); ++i) {
        Effect* effect = kRunningOrder[i](&window);
        // An effect that could not be built leaves its scenes out of the show.
        if (effect == nullptr) continue;
        playlist.add(new (std::nothrow) FadeInScene(&window, effect, white));
        if (i + 1 < kRunningOrder.size())
            playlist.add(new (std::nothrow) FadeOutScene(&window, effect, white));
    }
}

}  // namespace demo
