// Animator: evaluates its curves into its node's fields.
#include "sim/animator.h"

namespace demo {

Animator::Animator(PosedNode* node, const Curve* positionCurve, const Curve* rotationCurve,
                   const Curve* scaleCurve)
    : node(node),
      positionCurve(positionCurve),
      rotationCurve(rotationCurve),
      scaleCurve(scaleCurve) {
    pose(0);
}

void Animator::tick() {
    node->keepPose();  // a smooth picture blends from here
    ++tickCount;
    pose(static_cast<std::uint32_t>(tickCount));
}

// Position, rotation, scale in that order; each set curve overwrites its field.
void Animator::pose(std::uint32_t tick) {
    if (positionCurve) positionCurve->evaluate(node->translation, tick);
    if (rotationCurve) rotationCurve->evaluate(node->rotation, tick);
    if (scaleCurve) scaleCurve->evaluate(node->scale, tick);
}

}  // namespace demo
