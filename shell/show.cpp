#include "shell/show.h"

#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"
#include "render/render_window.h"

namespace demo {

namespace {

/// One effect of the running order: its name, how to build it, how long it
/// plays and whether a fade to white closes it (every effect but the credits).
struct ShowEntry {
    const char* name;                // shown in reports
    Effect* (*make)(RenderWindow*);  // null when memory cannot be had
    std::uint32_t tickLimit;         // the effect's own tick limit
    bool fadesOut;                   // followed by a 20-tick FadeOutScene
};

/// new T(args...), or null when memory cannot be had: for the object
/// itself, or for anything its constructor allocates.
template <class T, class... Args>
T* make(Args&&... args) {
    try {
        return new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class E>
constexpr ShowEntry entry(const char* name, bool fadesOut = true) {
    return {name, [](RenderWindow* window) -> Effect* { return make<E>(window); }, E::kTickLimit,
            fadesOut};
}

// The running order. Every effect builds all of its geometry in its
// constructor, so this is also the order in which the generators draw from
// rand(): the torsion tube's bump map first, then the branch cluster's shuffle.
constexpr std::array kRunningOrder = {
    entry<TorsionFractalEffect>("Torsion & Fractal"),
    entry<MetaballsEffect>("Metaballs"),
    entry<TunnelEffect>("Tunnel"),
    entry<SpiralBranchesEffect>("Spiral + Branches"),
    entry<PlasmaEffect>("3D Plasma"),
    entry<CreditsEffect>("Credits", false),  // the show ends with the credits, no fade-out
};

}  // namespace

Show::Show(RenderWindow& window, bool (*keepBuilding)()) {
    const Color4 white{1.0f, 1.0f, 1.0f, 1.0f};
    acts.reserve(kRunningOrder.size());
    effects.reserve(kRunningOrder.size());
    fades.reserve(2 * kRunningOrder.size());
    // Nothing below allocates but the effects and fades, which may fail.
    playlist.scenes.reserve(2 * kRunningOrder.size());
    actOfScene.reserve(2 * kRunningOrder.size());
    const auto addFade = [&](FadeScene* fade) {
        if (fade == nullptr) return;
        fades.emplace_back(fade);
        playlist.add(fade);
        actOfScene.push_back(acts.size() - 1);
    };
    for (const ShowEntry& entry : kRunningOrder) {
        if (keepBuilding != nullptr && !keepBuilding()) return;
        Effect* effect = entry.make(&window);
        // An effect that could not be built leaves its scenes out of the show.
        if (effect == nullptr) {
            std::fprintf(stderr, "demo: not enough memory to build %s; the show plays without it\n",
                         entry.name);
            continue;
        }
        effects.emplace_back(effect);
        acts.push_back({entry.name, effect});
        addFade(make<FadeInScene>(&window, effect, white));
        if (entry.fadesOut) addFade(make<FadeOutScene>(&window, effect, white));
    }
}

const Act* Show::playing() const {
    if (playlist.current >= actOfScene.size()) return nullptr;
    return &acts[actOfScene[playlist.current]];
}

std::uint32_t showTicks() {
    std::uint32_t ticks = 0;
    for (const ShowEntry& entry : kRunningOrder) {
        ticks += entry.tickLimit + 1;
        if (entry.fadesOut) ticks += FadeScene::kFadeTicks;
    }
    return ticks;
}

}  // namespace demo
