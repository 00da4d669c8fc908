/*
 * Turns a list of knots into Hermite segments that sequence plays in order and loop repeats, and
 * draws random vectors for such knots.
 */
#include "effects/metaballs/closed_path.h"

namespace demo {

ClosedPath::ClosedPath(std::span<const Knot> knots, std::uint32_t segmentTicks)
    : loop(&sequence, static_cast<std::uint32_t>(knots.size()) * segmentTicks) {
    segments.reserve(knots.size());  // the sequence keeps pointers into it
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Knot& from = knots[i];
        // The modulo closes the ring: with three knots, i = 2 gives 3 % 3 = 0.
        const Knot& to = knots[(i + 1) % knots.size()];
        segments.emplace_back(from.point, from.tangent, to.point, to.tangent, segmentTicks);
    }
    for (const HermiteCurve& segment : segments) sequence.append(&segment, segmentTicks);
}

Vec3 drawVector(MinStdRandom& g, double scale, double offset) {
    // Separate statements fix the draw order, which function arguments would not.
    const auto x = static_cast<float>(g.next() * scale + offset);
    const auto y = static_cast<float>(g.next() * scale + offset);
    const auto z = static_cast<float>(g.next() * scale + offset);
    return {x, y, z};
}

}  // namespace demo
