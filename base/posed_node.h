#pragma once
#include "base/frame_blend.h"
#include "base/lerp.h"
#include "base/renderable.h"
#include "base/vec3.h"

namespace demo {

/// Where a posed node is drawn: T · Rx · Ry · Rz · S.
struct Pose {
    Vec3 translation;  // world units
    Vec3 rotation;     // Euler angles in degrees
    Vec3 scale;        // factors
};

/// Something drawn under a pose that animators and effects rewrite in place:
/// T · Rx · Ry · Rz · S (render/transform_node.h draws it). Whoever moves it
/// in a tick calls keepPose() first, so that a smooth picture can blend the
/// pose the tick started from with the one it left (base/frame_blend.h).
class PosedNode : public Renderable {
  public:
    PosedNode(const Vec3& translation, const Vec3& rotation, const Vec3& scale)
        : translation(translation), rotation(rotation), scale(scale) {}

    /// The pose as it is now.
    Pose pose() const { return {translation, rotation, scale}; }
    /// Keeps the pose as it is, in a smooth show; nothing in a stepped one.
    void keepPose() { kept.keep(pose()); }
    /// The pose to draw now: the kept pose blended towards this one by the
    /// picture's α where a picture blends (angles the short way), else this one.
    Pose drawnPose() const {
        if (!kept.blends()) return pose();
        const float w = currentBlend().alpha;
        return {lerp(kept.value.translation, translation, w),
                angleLerp(kept.value.rotation, rotation, w), lerp(kept.value.scale, scale, w)};
    }

    Vec3 translation;  // world units
    Vec3 rotation;     // Euler angles in degrees
    Vec3 scale;        // factors

  private:
    Kept<Pose> kept;  // at the start of the last tick that moved it
};

}  // namespace demo
