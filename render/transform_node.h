#pragma once
#include "base/renderable.h"
#include "base/vec3.h"

namespace demo {

/// Draws one child under T · Rx · Ry · Rz · S: the child is scaled, turned
/// about z, then y, then x, then moved. Fields are rewritten in place by
/// animators and effects.
class TransformNode : public Renderable {
  public:
    TransformNode(Renderable* child, const Vec3& translation, const Vec3& rotation,
                  const Vec3& scale)
        : child(child), translation(translation), rotation(rotation), scale(scale) {}

    void render() override;

    Renderable* child;  // never null; not owned
    Vec3 translation;   // world units
    Vec3 rotation;      // Euler angles in degrees
    Vec3 scale;         // factors
};

}  // namespace demo
