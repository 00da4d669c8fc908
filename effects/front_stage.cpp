/*
 * Writes the clear colour and a fixed camera pose straight into the window, then leaves the lights
 * to setTwoPointLights.
 */
#include "effects/front_stage.h"

#include "effects/two_point_lights.h"
#include "shell/render_window.h"

namespace demo {

void setFrontStage(RenderWindow& window, const Color4& background) {
    window.clearColour = background;
    Camera& camera = window.camera;
    camera.eye = Vec3{0.0f, 0.0f, 7.0f};
    camera.direction = Vec3{0.0f, 0.0f, -1.0f};
    camera.up = Vec3{0.0f, 1.0f, 0.0f};
    setTwoPointLights(camera);
}

}  // namespace demo
