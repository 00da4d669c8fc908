#include "effects/metaballs/wandering_balls.h"

#include <array>

#include "sim/min_std_random.h"

namespace demo {

namespace {
constexpr std::int32_t kSeed = 123456789;
constexpr std::uint32_t kSegmentTicks = 50;
constexpr std::size_t kKnots = kBallPathTicks / kSegmentTicks;  // start and four more

// A coordinate is next() × 4 − 2: uniform in (−2, 2), points and tangents alike.
constexpr double kSpan = 4.0;
constexpr double kLow = -2.0;
// A strength is next() × 0.2 + 0.1: in (0.1, 0.3), a lone surface radius of 0.32 .. 0.55.
constexpr double kStrengthSpan = 0.2;
constexpr double kStrengthLow = 0.1;
}  // namespace

std::vector<std::unique_ptr<ClosedPath>> addWanderingBalls(MetaballField& field) {
    std::vector<std::unique_ptr<ClosedPath>> paths;
    MinStdRandom g;
    g.seed(kSeed);
    for (std::uint32_t ball = 0; ball < kBallCount; ++ball) {
        std::array<Knot, kKnots> knots;
        for (Knot& knot : knots) {
            knot.point = drawVector(g, kSpan, kLow);
            knot.tangent = drawVector(g, kSpan, kLow);
        }
        const auto strength = static_cast<float>(g.next() * kStrengthSpan + kStrengthLow);
        paths.push_back(std::make_unique<ClosedPath>(knots, kSegmentTicks));
        field.balls.push_back({Vec3{0, 0, 0}, paths.back().get(), strength});
    }
    return paths;
}

}  // namespace demo
