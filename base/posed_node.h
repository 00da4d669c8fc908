#pragma once
#include "base/renderable.h"
#include "base/vec3.h"

namespace demo {

/// Something drawn under a pose that animators and effects rewrite in place:
/// T · Rx · Ry · Rz · S (render/transform_node.h draws it).
class PosedNode : public Renderable {
  public:
    PosedNode(const Vec3& translation, const Vec3& rotation, const Vec3& scale)
        : translation(translation), rotation(rotation), scale(scale) {}

    Vec3 translation;  // world units
    Vec3 rotation;     // Euler angles in degrees
    Vec3 scale;        // factors
};

}  // namespace demo
