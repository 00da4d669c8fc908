#pragma once
// A rope: a line strip of nine particles joined by eight springs that pull
// when stretched and never push, so a rope shorter than its length hangs
// slack. Its pin to the anchor and its tie to a box corner belong to the slab
// that hangs it. Draws as a LineStrip; changes no GL state beyond
// LineStrip::render's client arrays.
#include <vector>

#include "base/vec3.h"
#include "render/line_strip.h"
#include "sim/gravity.h"
#include "sim/particle_system.h"
#include "sim/spring.h"

namespace demo {

class Rope : public LineStrip, public ParticleSystem {
  public:
    /// A straight rope from start to end (world units) whose springs rest at
    /// length / 8 each. Particle i moves vertex i; vertex 0 is at start.
    Rope(const Vec3& start, const Vec3& end, float length);
    Rope(const Rope&) = delete;  // particles and forces point into it
    Rope& operator=(const Rope&) = delete;

  private:
    std::vector<Spring> springs;   // segment i joins particles i and i + 1
    std::vector<Gravity> weights;  // one per particle
};

}  // namespace demo
