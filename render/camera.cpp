#include "render/camera.h"

#include "render/device.h"

namespace demo {

void Camera::apply() {
    Device& device = currentDevice();
    device.lookAt(eye, eye + direction, up);
    device.setLightModel(ambient);
    unsigned i = 0;
    for (; i < lights.size() && i < Device::kMaxLights; ++i) device.setLight(i, lights[i]);
    // Lights left on by an earlier effect go dark.
    for (; i < Device::kMaxLights; ++i) device.disableLight(i);
    if (root != nullptr) root->render();
}

}  // namespace demo
