#pragma once
// TwistChain: the spring chain that carries the twist up the torsion tube.
// Link k is a particle whose position is chain vertex k; only x ever changes,
// and it is the extra turn of tube ring k in radians. Link 0 is fixed and
// moved by its owner; the others follow through rope-like springs (they pull
// when stretched, never push), so a swing of link 0 runs up the chain as a
// wave. The Mesh part only holds the positions and is never drawn.
#include <cstdint>
#include <vector>

#include "render/mesh.h"
#include "sim/particle_system.h"
#include "sim/scalar_curve.h"
#include "sim/spring.h"

namespace demo {

class TwistChain : public ParticleSystem, public Mesh {
  public:
    static constexpr float kStep = 0.01f;  // time step of one tick, squared into each particle
    static constexpr float kMass = 0.01f;
    static constexpr float kDamping = 0.05f;     // 0 = none, 1 = full
    static constexpr float kStiffness = 80.0f;   // when stretched
    static constexpr float kCompression = 0.0f;  // when compressed: none, a rope

    /// links vertices and particles, all at x = twist.evaluate(0), joined in
    /// order by links − 1 springs whose rest length is their start distance.
    TwistChain(std::uint32_t links, const ScalarCurve& twist);
    TwistChain(const TwistChain&) = delete;  // forces and particles point into itself
    TwistChain& operator=(const TwistChain&) = delete;

    /// Extra turn of link k, radians.
    float turn(std::uint32_t k) const { return vertices[k].position.x; }

    std::vector<Spring> springs;  // link k to k + 1; listed in forces
};

}  // namespace demo
