#pragma once
// DistanceConstraint: keeps two positions at a rest distance, within a
// tolerance, by moving each end half of the error along the line between
// them. It moves positions directly, fixed particles' included; the next step
// takes the move as velocity.
#include "base/vec3.h"
#include "sim/constraint.h"

namespace demo {

class DistanceConstraint : public Constraint {
  public:
    DistanceConstraint(Vec3* a, Vec3* b, float restLength, float tolerance)
        : a(a), b(b), restLength(restLength), tolerance(tolerance) {}

    /// Does nothing while |distance − rest| ≤ tolerance, so coincident ends are
    /// harmless when the rest length is within the tolerance.
    void satisfy() override;

    Vec3* a;           // not owned
    Vec3* b;           // not owned
    float restLength;  // world units
    float tolerance;   // world units, ≥ 0
};

}  // namespace demo
