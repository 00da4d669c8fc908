#pragma once
// PinConstraint: holds a position at a fixed anchor point.
#include "base/vec3.h"
#include "sim/constraint.h"

namespace demo {

class PinConstraint : public Constraint {
  public:
    /// Usually built with the position's present value as the anchor.
    PinConstraint(const Vec3& anchor, Vec3* position) : anchor(anchor), position(position) {}

    void satisfy() override { *position = anchor; }

    Vec3 anchor;     // world units
    Vec3* position;  // not owned
};

}  // namespace demo
