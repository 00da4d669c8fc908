#pragma once
// LoopCurve: repeats the first `period` ticks of another curve forever.
#include <cstdint>

#include "sim/curve.h"

namespace demo {

class LoopCurve : public Curve {
  public:
    LoopCurve(const Curve* inner, std::uint32_t period) : inner(inner), period(period) {}

    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        return inner->evaluate(out, tick % period);
    }

    const Curve* inner;    // not owned, never null
    std::uint32_t period;  // ticks, at least 1
};

}  // namespace demo
