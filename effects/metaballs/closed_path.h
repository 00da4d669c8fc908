#pragma once
// A closed ring of cubic Hermite segments: from knot to knot and from the last
// back to the first, with a continuous tangent at every joint, repeated forever.
#include <cstdint>
#include <span>
#include <vector>

#include "base/vec3.h"
#include "sim/curve.h"
#include "sim/hermite_curve.h"
#include "sim/loop_curve.h"
#include "sim/min_std_random.h"
#include "sim/sequence_curve.h"

namespace demo {

/// A point the path passes through and its tangent there (units per segment).
struct Knot {
    Vec3 point;
    Vec3 tangent;
};

/// One HermiteCurve of segmentTicks ticks per knot (knot i → knot i + 1, the
/// last → knot 0) played in a SequenceCurve, wrapped in a LoopCurve of period
/// knots.size() × segmentTicks. At ticks 0, period, 2 · period, … the path is
/// at knot 0. Holds its segments; knots must not be empty.
class ClosedPath : public Curve {
  public:
    ClosedPath(std::span<const Knot> knots, std::uint32_t segmentTicks);
    ClosedPath(const ClosedPath&) = delete;  // the sequence points at the segments
    ClosedPath& operator=(const ClosedPath&) = delete;

    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        return loop.evaluate(out, tick);
    }

    std::vector<HermiteCurve> segments;  // one per knot, in knot order
    SequenceCurve sequence;              // the segments one after another
    LoopCurve loop;                      // the sequence repeated
};

/// Three draws of g in the order x, y, z, each next() × scale + offset.
Vec3 drawVector(MinStdRandom& g, double scale, double offset);

}  // namespace demo
