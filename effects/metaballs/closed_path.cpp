#include "effects/metaballs/closed_path.h"

#include "sim/hermite_curve.h"
#include "sim/loop_curve.h"
#include "sim/sequence_curve.h"

namespace demo {

Curve* makeClosedPath(std::span<const Knot> knots, std::uint32_t segmentTicks) {
    auto* path = new SequenceCurve();
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Knot& from = knots[i];
        const Knot& to = knots[(i + 1) % knots.size()];
        path->append(new HermiteCurve(from.point, from.tangent, to.point, to.tangent, segmentTicks),
                     segmentTicks);
    }
    return new LoopCurve(path, static_cast<std::uint32_t>(knots.size()) * segmentTicks);
}

Vec3 drawVector(MinStdRandom& g, double scale, double offset) {
    const auto x = static_cast<float>(g.next() * scale + offset);
    const auto y = static_cast<float>(g.next() * scale + offset);
    const auto z = static_cast<float>(g.next() * scale + offset);
    return {x, y, z};
}

}  // namespace demo
