// Distance constraint between two positions.
#include "sim/distance_constraint.h"

#include <cassert>
#include <cmath>

namespace demo {

void DistanceConstraint::satisfy() {
    const Vec3 d = *a - *b;
    const float length = std::sqrt(lengthSquared(d));
    const float error = length - restLength;
    if (std::fabs(error) <= tolerance) return;
    assert(length > 0.0f &&
           "DistanceConstraint::satisfy: the ends coincide but the rest length is beyond the "
           "tolerance");

    // Half the error as a fraction of d: with rest length 2 and ends 3 apart, s is 1/6 and each
    // end moves 0.5 inwards. Ends too close make s negative and move apart.
    const float s = error / length * 0.5f;
    *a = *a - d * s;
    *b = *b + d * s;
}

}  // namespace demo
