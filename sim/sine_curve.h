#pragma once
// SineCurve: offset + amplitude × sin(2π × tick ÷ period), repeating every
// `period` ticks.
#include <cstdint>

#include "sim/scalar_curve.h"

namespace demo {

class SineCurve : public ScalarCurve {
  public:
    SineCurve(float amplitude, float offset, std::uint32_t period)
        : amplitude(amplitude), offset(offset), period(period) {}

    float evaluate(std::uint32_t tick) const override;

    float amplitude;
    float offset;
    std::uint32_t period;  // ticks, at least 1
};

}  // namespace demo
