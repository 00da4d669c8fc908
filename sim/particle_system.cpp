// One step of the particle simulation.
#include "sim/particle_system.h"

#include <cassert>

namespace demo {

// With no force, x = 10 and previous 9 give 11 at damping 0, but 10 at damping 1.
void integrate(Particle& p) {
    assert(p.mass > 0.0f && "integrate: a particle's mass must be greater than 0");
    const float inverseMass = 1.0f / p.mass;
    const Vec3 x = *p.position;
    *p.position = x * (2.0f - p.damping) - p.previousPosition * (1.0f - p.damping) +
                  p.force * p.stepSquared * inverseMass;
    p.previousPosition = x;
}

void ParticleSystem::tick() {
    for (Force* force : forces) force->exert();
    for (Particle& p : particles) {
        if (!p.fixed) integrate(p);
        // Fixed particles are cleared too, or their force would pile up tick after tick.
        p.force = Vec3{0.0f, 0.0f, 0.0f};
    }
    // Satisfying one constraint can disturb another, hence the repeated passes.
    for (int pass = 0; pass < kConstraintPasses; ++pass) {
        for (Constraint* constraint : constraints) constraint->satisfy();
    }
}

}  // namespace demo
