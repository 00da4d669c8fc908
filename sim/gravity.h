#pragma once
// Gravity: a constant acceleration on one particle. The acceleration is read
// through a pointer, so all particles of a body can share one vector.
#include "base/vec3.h"
#include "sim/force.h"
#include "sim/particle.h"

namespace demo {

class Gravity : public Force {
  public:
    Gravity(Particle* particle, const Vec3* acceleration)
        : particle(particle), acceleration(acceleration) {}

    /// force += mass × acceleration.
    void exert() override { particle->force += *acceleration * particle->mass; }

    Particle* particle;        // not owned
    const Vec3* acceleration;  // world units per step², not owned
};

}  // namespace demo
