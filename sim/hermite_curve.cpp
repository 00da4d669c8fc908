// Coefficients and evaluation of the cubic Hermite segment.
#include "sim/hermite_curve.h"

namespace demo {

// At s = 1 the coefficients sum to p1, and 3a + 2b + c leaves t1, because the other terms cancel.
HermiteSegment::HermiteSegment(const Vec3& p0, const Vec3& t0, const Vec3& p1, const Vec3& t1,
                               std::uint32_t duration)
    : a(p0 * 2.0f - p1 * 2.0f + t0 + t1),
      b(p1 * 3.0f - p0 * 3.0f - t0 * 2.0f - t1),
      c(t0),
      d(p0),
      duration(duration) {}

Vec3 HermiteSegment::position(float s) const {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return a * s3 + b * s2 + c * s + d;
}

// At s = 0 only c remains, so a zero t0 gives a zero vector, not a direction.
Vec3 HermiteSegment::tangent(float s) const {
    return a * 3.0f * (s * s) + b * 2.0f * s + c;
}

}  // namespace demo
