#pragma once
// The running order of the show and its one owner, assembled in one place so
// that the demo and the capture tool build exactly the same show.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"

namespace demo {

class RenderWindow;

/// One effect of the running order as built.
struct Act {
    const char* name;  // display name, "Torsion & Fractal"
    Effect* effect;    // never null; owned by the Show
};

/// Everything the show builds, and who frees it: the six effects in running
/// order (construction order matters: two generators draw from the C
/// library's rand()), each inside a FadeInScene and, all but the closing
/// credits, followed by a FadeOutScene, all appended to playlist. Scenes and
/// nodes point at each other without owning; the Show alone frees them, when
/// it goes. Build it after the window and let it go before: the effects' fonts
/// give their display lists back to the window's GL context.
class Show {
  public:
    /// Builds the show in window. An effect that cannot be built (memory for
    /// it or for anything its constructor makes cannot be had) is left out
    /// with its fades, with one line on standard error naming it; a fade that
    /// cannot be built is left out alone. keepBuilding, if given, is asked
    /// before each effect: when it says no, the rest is left out (a capture
    /// that was asked to stop).
    explicit Show(RenderWindow& window, bool (*keepBuilding)() = nullptr);
    Show(const Show&) = delete;  // the playlist points at the scenes
    Show& operator=(const Show&) = delete;

    /// The act whose effect the playing scene plays; null once finished.
    const Act* playing() const;

    ScenePlaylist playlist;  // the scenes in playing order
    std::vector<Act> acts;   // the effects built, in running order

  private:
    std::vector<std::unique_ptr<Effect>> effects;   // in running order
    std::vector<std::unique_ptr<FadeScene>> fades;  // in playlist order, freed first
    std::vector<std::size_t> actOfScene;            // per playlist scene, its index in acts
};

/// Length of the assembled show in ticks: each effect lasts its tick limit
/// plus one, each fade-out 20.
std::uint32_t showTicks();

}  // namespace demo
