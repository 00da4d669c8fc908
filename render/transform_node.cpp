#include "render/transform_node.h"

#include "render/device.h"

namespace demo {

void TransformNode::render() {
    Device& device = currentDevice();
    device.pushMatrix();
    device.translate(translation);
    device.rotate(rotation.x, 1.0f, 0.0f, 0.0f);
    device.rotate(rotation.y, 0.0f, 1.0f, 0.0f);
    device.rotate(rotation.z, 0.0f, 0.0f, 1.0f);
    device.scale(scale);
    child->render();
    device.popMatrix();
}

}  // namespace demo
