#include "render/camera.h"

#include "base/lerp.h"
#include "render/device.h"

namespace demo {

namespace {

/// True when every light of a has the kind of b's light of the same entry.
bool sameLights(const std::vector<Light>& a, const std::vector<Light>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind) return false;
    return true;
}

}  // namespace

const CameraView& Camera::drawnView() {
    if (!kept.blends() || !sameLights(kept.value.lights, lights)) return *this;
    const float w = currentBlend().alpha;
    const CameraView& from = kept.value;
    blended.eye = lerp(from.eye, eye, w);
    blended.direction = lerp(from.direction, direction, w);
    blended.up = lerp(from.up, up, w);
    blended.ambient = lerp(from.ambient, ambient, w);
    blended.lights = lights;
    for (std::size_t i = 0; i < lights.size(); ++i)
        blended.lights[i] = lerp(from.lights[i], lights[i], w);
    return blended;
}

void Camera::apply() {
    const CameraView& view = drawnView();
    Device& device = currentDevice();
    device.lookAt(view.eye, view.eye + view.direction, view.up);
    device.setLightModel(view.ambient);
    unsigned i = 0;
    for (; i < view.lights.size() && i < Device::kMaxLights; ++i)
        device.setLight(i, view.lights[i]);
    // Lights left on by an earlier effect go dark.
    for (; i < Device::kMaxLights; ++i) device.disableLight(i);
    if (root != nullptr) root->render();
}

}  // namespace demo
