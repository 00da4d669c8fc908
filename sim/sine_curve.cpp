// SineCurve evaluation. 2π is the float 6.2831855; the phase is formed in
// double precision from the tick reduced modulo the period, so the value stays
// exact however large the tick grows.
#include "sim/sine_curve.h"

#include <cmath>

#include "base/angles.h"

namespace demo {

float SineCurve::evaluate(std::uint32_t tick) const {
    const double phase = static_cast<double>(kTwoPi) * (tick % period) / period;
    return static_cast<float>(offset + amplitude * std::sin(phase));
}

}  // namespace demo
