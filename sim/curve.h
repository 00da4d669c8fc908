#pragma once
// Curve: maps a tick number to a Vec3 (a position, Euler angles in degrees,
// scale factors). Curves hold no clock: the same object may be evaluated at
// any tick, in any order, by any number of users.
#include <cstdint>

#include "base/vec3.h"

namespace demo {

class Curve {
  public:
    virtual ~Curve() = default;

    /// Overwrites `out` with the value at `tick` and returns `out`. The base
    /// curve leaves `out` as it is.
    virtual Vec3& evaluate(Vec3& out, std::uint32_t tick) const {
        (void)tick;
        return out;
    }
};

}  // namespace demo
