#pragma once
// Cubic Hermite segments over a fixed number of ticks. HermiteCurve gives the
// point on the segment, HermiteTangentCurve, built from the same four vectors,
// the direction of travel there. The parameter s = tick ÷ duration is not
// clamped: past the duration the cubic goes on beyond its end point.
#include <cstdint>

#include "base/vec3.h"
#include "sim/curve.h"

namespace demo {

/// The cubic a·s³ + b·s² + c·s + d shared by both kinds: it passes p0 at
/// s = 0 and p1 at s = 1 with derivatives t0 and t1 with respect to s (units
/// per segment, not per tick).
class HermiteSegment : public Curve {
  public:
    HermiteSegment(const Vec3& p0, const Vec3& t0, const Vec3& p1, const Vec3& t1,
                   std::uint32_t duration);

    /// s = tick ÷ duration, in 32-bit floats.
    float parameter(std::uint32_t tick) const {
        return static_cast<float>(tick) / static_cast<float>(duration);
    }
    Vec3 position(float s) const;  // a·s³ + b·s² + c·s + d
    Vec3 tangent(float s) const;   // 3a·s² + 2b·s + c, not divided by the duration

    Vec3 a;
    Vec3 b;
    Vec3 c;
    Vec3 d;
    std::uint32_t duration;  // ticks, at least 1
};

/// The point on the segment at a tick.
class HermiteCurve : public HermiteSegment {
  public:
    using HermiteSegment::HermiteSegment;  // (p0, t0, p1, t1, duration)

    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        return out = position(parameter(tick));
    }
};

/// The derivative with respect to s at a tick: the direction of travel.
class HermiteTangentCurve : public HermiteSegment {
  public:
    using HermiteSegment::HermiteSegment;  // (p0, t0, p1, t1, duration)

    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        return out = tangent(parameter(tick));
    }
};

}  // namespace demo
