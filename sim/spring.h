#pragma once
// Spring: a force between two particles proportional to how far their
// distance is from the rest length, with separate stiffnesses for stretching
// (pull together) and compression (push apart). A compression stiffness of 0
// makes a rope.
#include "sim/force.h"
#include "sim/particle.h"

namespace demo {

class Spring : public Force {
  public:
    Spring(Particle* a, Particle* b, float restLength, float stretchStiffness,
           float compressionStiffness)
        : a(a),
          b(b),
          restLength(restLength),
          stretchStiffness(stretchStiffness),
          compressionStiffness(compressionStiffness) {}

    /// f = (b − a) × stiffness ÷ L × (L − rest), doubled when either end is
    /// fixed so the free end gets the pull both would share; a += f, b −= f.
    /// Nothing at exactly the rest length. The ends must not coincide.
    void exert() override;

    Particle* a;                 // not owned
    Particle* b;                 // not owned
    float restLength;            // world units
    float stretchStiffness;      // force per unit of stretch
    float compressionStiffness;  // force per unit of compression
};

}  // namespace demo
