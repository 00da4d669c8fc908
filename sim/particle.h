#pragma once
// Particle: one point mass of a ParticleSystem. It does not own its position:
// `position` points at a Vec3 elsewhere, usually a drawn vertex, which the
// step moves in place. Velocity is implicit in position − previousPosition.
#include "base/vec3.h"

namespace demo {

struct Particle {
    Vec3 previousPosition;     // world units; where *position was before the last step
    float stepSquared = 0.0f;  // squared time step; multiplies force ÷ mass in the step
    Vec3* position = nullptr;  // the simulated point; not owned, never null once in a system
    float mass = 1.0f;         // greater than 0
    Vec3 force;                // accumulated during the current step; zeroed after it
    bool fixed = false;        // when true the step does not integrate it
    float damping = 0.0f;      // velocity damping, 0 = none .. 1 = full
};

}  // namespace demo
