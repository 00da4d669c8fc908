#pragma once
// LinearCurve: start + rate × tick, a steady motion or spin.
#include <cstdint>

#include "base/vec3.h"
#include "sim/curve.h"

namespace demo {

class LinearCurve : public Curve {
  public:
    LinearCurve(const Vec3& start, const Vec3& rate) : start(start), rate(rate) {}

    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        out = start + rate * static_cast<float>(tick);
        return out;
    }

    Vec3 start;  // value at tick 0
    Vec3 rate;   // change per tick
};

}  // namespace demo
