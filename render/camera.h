#pragma once
#include <vector>

#include "base/color4.h"
#include "base/frame_blend.h"
#include "base/renderable.h"
#include "base/vec3.h"
#include "render/light.h"

namespace demo {

/// What the camera hands the device each frame besides the root: the view,
/// the light model's ambient and the lights.
struct CameraView {
    Vec3 eye{0.0f, 0.0f, 0.0f};         // world units
    Vec3 direction{0.0f, 0.0f, -1.0f};  // looks at eye + direction
    Vec3 up{0.0f, 1.0f, 0.0f};
    Color4 ambient{1.0f, 1.0f, 1.0f, 1.0f};  // light-model ambient
    std::vector<Light> lights;  // entry i is the device's light i; at most 8 meaningful
};

/// View and lighting state of the window, applied once per frame. Effects
/// set it in begin() and may move it every tick; the tick driver keeps it at
/// the start of each tick of a smooth show, and a smooth picture applies it
/// blended between the last two ticks (base/frame_blend.h).
class Camera : public CameraView {
  public:
    /// Hands view, light model and lights to the current device (modelview
    /// at identity), then draws root under the view matrix.
    void apply();
    /// Keeps the view as it is, in a smooth show; nothing in a stepped one.
    void keepView() { kept.keep(*this); }

    Renderable* root = nullptr;  // not owned; the playlist during the show

  private:
    /// The view a picture draws now: this one, or the kept one lerped
    /// towards it where a picture blends (lights by entry, where the kept
    /// view had as many of the same kinds), written into blended.
    const CameraView& drawnView();

    Kept<CameraView> kept;  // at the start of the last tick
    CameraView blended;     // the last blend drawn
};

}  // namespace demo
