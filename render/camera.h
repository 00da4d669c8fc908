#pragma once
#include <vector>

#include "base/color4.h"
#include "base/renderable.h"
#include "base/vec3.h"
#include "render/light.h"

namespace demo {

/// View and lighting state of the window, applied once per frame. Effects
/// set it in begin() and may move it every tick.
class Camera {
  public:
    /// Hands view, light model and lights to the current device (modelview
    /// at identity), then draws root under the view matrix.
    void apply();

    Vec3 eye{0.0f, 0.0f, 0.0f};         // world units
    Vec3 direction{0.0f, 0.0f, -1.0f};  // looks at eye + direction
    Vec3 up{0.0f, 1.0f, 0.0f};
    Color4 ambient{1.0f, 1.0f, 1.0f, 1.0f};  // light-model ambient
    std::vector<Light> lights;   // entry i is the device's light i; at most 8 meaningful
    Renderable* root = nullptr;  // not owned; the playlist during the show
};

}  // namespace demo
