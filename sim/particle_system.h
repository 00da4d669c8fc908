#pragma once
// ParticleSystem: a position-based simulation stepped once per tick. A step
// exerts the forces, integrates each free particle with a damped Verlet step
// and clears all forces, then relaxes the constraints in five passes. The
// particles move the positions they point at (usually drawn vertices) in place.
//
// Forces and constraints point into `particles`, so owners append every
// particle before creating them; the list must not reallocate afterwards.
// Constraints may be dropped from the end while the show runs. The system does
// not own its forces or constraints. A step allocates nothing.
#include <vector>

#include "base/tickable.h"
#include "sim/constraint.h"
#include "sim/force.h"
#include "sim/particle.h"

namespace demo {

class ParticleSystem : public Tickable {
  public:
    static constexpr int kConstraintPasses = 5;  // fixed, not until convergence

    void tick() override;

    std::vector<Particle> particles;
    std::vector<Force*> forces;            // exerted in list order
    std::vector<Constraint*> constraints;  // satisfied in list order, each pass
};

/// One damped Verlet step of a free particle, in 32-bit floats:
/// x ← x·(2 − d) − x₀·(1 − d) + F·h·(1 ÷ m), x₀ ← the old x.
void integrate(Particle& p);

}  // namespace demo
