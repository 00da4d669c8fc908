#pragma once
#include "base/posed_node.h"

namespace demo {

/// Draws one child under T · Rx · Ry · Rz · S: the child is scaled, turned
/// about z, then y, then x, then moved. The pose is rewritten in place by
/// animators and effects.
class TransformNode : public PosedNode {
  public:
    TransformNode(Renderable* child, const Vec3& translation, const Vec3& rotation,
                  const Vec3& scale)
        : PosedNode(translation, rotation, scale), child(child) {}

    void render() override;

    Renderable* child;  // never null; not owned
};

}  // namespace demo
