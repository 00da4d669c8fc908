#pragma once
// The white flash that opens an effect and the fade to white that closes it:
// an overlay quad (render/fade_overlay.h) one unit in front of the eye, drawn
// after the effect, its alpha following the fade's ticks.
#include <cstdint>

#include "base/color4.h"
#include "render/fade_overlay.h"
#include "scenes/scene.h"

namespace demo {

class RenderWindow;

/// What the fade-in and fade-out share: the wrapped effect and the overlay.
class FadeScene : public Scene {
  public:
    static constexpr std::uint32_t kFadeTicks = 20;

    /// effect: the wrapped effect (not owned). startAlpha: the quad's alpha
    /// until the first tick (1 for a fade-in, 0 for a fade-out).
    FadeScene(RenderWindow* window, Scene* effect, const Color4& colour, float startAlpha);

    /// Begins the effect and places the overlay in front of the eye.
    void begin() override;
    /// The effect's next tick, prepared (the overlay's own work is small).
    void prepareTick() override { effect->prepareTick(); }
    /// The effect's next picture, prepared (the overlay's own blend is small).
    void preparePicture(float alpha) override { effect->preparePicture(alpha); }

    RenderWindow* window;         // not owned; its camera places the overlay
    Scene* effect;                // not owned; shared by a fade-in and its fade-out
    FadeOverlay overlay;          // placed and faded by the ticks
    std::uint32_t fadeCount = 0;  // overlay ticks run, never reset

  protected:
    /// Moves the overlay to eye + direction of the camera.
    void followCamera();
};

/// Plays the whole effect; its overlay goes from opaque to clear over the
/// first 20 ticks. Finished when the effect is. Its begin() and first tick
/// start the effect's pictures afresh: a smooth picture after either shows
/// that tick alone (cutBlend, base/frame_blend.h), never a blend with the
/// scene before or with the effect as built.
class FadeInScene : public FadeScene {
  public:
    FadeInScene(RenderWindow* window, Scene* effect, const Color4& colour)
        : FadeScene(window, effect, colour, 1.0f) {}

    void begin() override;
    void tick() override;
    void end() override { effect->end(); }
    bool isFinished() override { return effect->isFinished(); }
    void render() override;
};

/// Plays 20 more ticks of the effect while its overlay goes from clear to
/// nearly opaque. Does not end the effect, and does not cut a smooth show's
/// blend: the effect moves on across its begin().
class FadeOutScene : public FadeScene {
  public:
    FadeOutScene(RenderWindow* window, Scene* effect, const Color4& colour)
        : FadeScene(window, effect, colour, 0.0f) {}

    void tick() override;
    void end() override {}
    bool isFinished() override { return fadeCount >= kFadeTicks; }
    void render() override;
};

}  // namespace demo
