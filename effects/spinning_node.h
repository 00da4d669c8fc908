#pragma once
// A node turned at a steady rate: a TransformNode, the LinearCurve of its
// Euler angles and the Animator that writes them every tick. Register
// `animator` in an effect's tickGroup, and in its renderGroup (or as another
// node's child) in place of the node.
#include "render/transform_node.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"

namespace demo {

struct SpinningNode {
    /// child: drawn under the node. translation, scale: fixed. startAngles:
    /// degrees at tick 0. rate: degrees per tick about x, y and z.
    SpinningNode(Renderable* child, const Vec3& translation, const Vec3& startAngles,
                 const Vec3& rate, const Vec3& scale = Vec3{1.0f, 1.0f, 1.0f})
        : node(child, translation, Vec3{}, scale),
          curve(startAngles, rate),
          animator(&node, nullptr, &curve, nullptr) {}

    SpinningNode(const SpinningNode&) = delete;
    SpinningNode& operator=(const SpinningNode&) = delete;

    TransformNode node;
    LinearCurve curve;
    Animator animator;
};

}  // namespace demo
