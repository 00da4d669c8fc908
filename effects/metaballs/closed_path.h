#pragma once
// A closed ring of cubic Hermite segments: from knot to knot and from the last
// back to the first, with a continuous tangent at every joint, repeated forever.
#include <cstdint>
#include <span>

#include "sim/curve.h"
#include "sim/min_std_random.h"
#include "sim/vec3.h"

namespace demo {

/// A point the path passes through and its tangent there (units per segment).
struct Knot {
    Vec3 point;
    Vec3 tangent;
};

/// Builds, on the heap and never freed, a SequenceCurve of one HermiteCurve of
/// segmentTicks ticks per knot (knot i → knot i + 1, the last → knot 0), wrapped
/// in a LoopCurve of period knots.size() × segmentTicks. At ticks 0, period,
/// 2 · period, … the loop is at knot 0.
Curve* makeClosedPath(std::span<const Knot> knots, std::uint32_t segmentTicks);

/// Three draws of g in the order x, y, z, each next() × scale + offset.
Vec3 drawVector(MinStdRandom& g, double scale, double offset);

}  // namespace demo
