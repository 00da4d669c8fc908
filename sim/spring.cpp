// Spring force between two particles.
#include "sim/spring.h"

#include <cassert>
#include <cmath>

namespace demo {

void Spring::exert() {
    const Vec3 d = *b->position - *a->position;
    const float length = std::sqrt(lengthSquared(d));
    const float error = length - restLength;
    // Also returns for coincident ends with a rest length of 0, before the division by length.
    if (error == 0.0f) return;
    assert(length > 0.0f && "Spring::exert: the two ends coincide, so the spring has no direction");

    const float stiffness = error > 0.0f ? stretchStiffness : compressionStiffness;
    // Dividing by length makes d a unit direction; a negative error flips it, pushing the ends
    // apart.
    Vec3 f = d * (stiffness / length * error);
    if (a->fixed || b->fixed) f = f * 2.0f;
    a->force += f;
    b->force -= f;
}

}  // namespace demo
