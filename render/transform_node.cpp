/*
 * Applies the node's pose to the current device's matrix around the child's drawing; the push and
 * pop keep it from reaching whatever is drawn next.
 */
#include "render/transform_node.h"

#include "render/device.h"

namespace demo {

void TransformNode::render() {
    const Pose pose = drawnPose();
    Device& device = currentDevice();
    device.pushMatrix();
    device.translate(pose.translation);
    device.rotate(pose.rotation.x, 1.0f, 0.0f, 0.0f);
    device.rotate(pose.rotation.y, 0.0f, 1.0f, 0.0f);
    device.rotate(pose.rotation.z, 0.0f, 0.0f, 1.0f);
    device.scale(pose.scale);
    child->render();
    device.popMatrix();
}

}  // namespace demo
