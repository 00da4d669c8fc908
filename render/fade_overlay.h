#pragma once
// The quad of a flash or a fade: 6 × 6 world units of one colour facing +z,
// blended by its vertex alpha, drawn over everything with depth test and
// lighting off (both set back on after it).
#include "base/color4.h"
#include "base/renderable.h"
#include "render/mesh.h"
#include "render/transform_node.h"

namespace demo {

class FadeOverlay : public Renderable {
  public:
    FadeOverlay(const Color4& colour, float alpha);

    /// Every vertex's alpha, 0 (clear) .. 1 (opaque).
    void setAlpha(float alpha);
    /// Keeps the quad's alpha and the node's pose, in a smooth show: call it
    /// at the start of each tick that fades or moves the overlay.
    void keep() {
        quad.keepVertices();
        node.keepPose();
    }
    void render() override;

    Mesh quad;           // 4 vertices, 2 triangles facing +z
    TransformNode node;  // child: quad; its pose places the quad in the world
};

}  // namespace demo
