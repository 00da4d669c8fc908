#pragma once
// Animator: drives one posed node (a TransformNode) from up to three curves, evaluated at its
// own tick count, and draws that node. An effect registers the same Animator
// in its tickGroup (Tickable face) and its renderGroup (Renderable face) in
// place of the node. Owns neither the node nor the curves.
#include <cstdint>

#include "base/posed_node.h"
#include "base/renderable.h"
#include "base/tickable.h"
#include "sim/curve.h"

namespace demo {

class Animator : public Tickable, public Renderable {
  public:
    /// Writes the curves' values at tick 0 into the node at once, so it is in
    /// its first pose before the first tick. A null curve leaves its field as
    /// the node was built.
    Animator(PosedNode* node, const Curve* positionCurve, const Curve* rotationCurve,
             const Curve* scaleCurve);

    /// Keeps the node's pose (PosedNode::keepPose), then tickCount + 1, then
    /// the curves' values at the new tickCount.
    void tick() override;

    /// Draws the node, nothing else.
    void render() override { node->render(); }

    PosedNode* node;             // never null
    const Curve* positionCurve;  // → node->translation (world units); may be null
    const Curve* rotationCurve;  // → node->rotation (degrees); may be null
    const Curve* scaleCurve;     // → node->scale (factors); may be null
    std::int32_t tickCount = 0;  // ticks received since construction

  private:
    void pose(std::uint32_t tick);
};

}  // namespace demo
