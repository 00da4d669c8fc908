/*
 * Builds one noise field, then overwrites each point's colour from its position alone, so the
 * order of the points does not matter.
 */
#include "sim/noise_paint.h"

#include "sim/gradient_noise.h"
#include "sim/min_std_random.h"

namespace demo {

namespace {
constexpr float kPatternScale = 2.37f;  // noise cells per world unit
constexpr std::uint32_t kNoiseSize = 256;
constexpr std::int32_t kSeed = 123456789;
}  // namespace

void paintWithNoise(std::span<GridPoint> points, const Color4& low, const Color4& high) {
    MinStdRandom random;
    random.seed(kSeed);
    const GradientNoise3 noise(kNoiseSize, random);
    for (GridPoint& point : points) {
        // Noise of −0.5 gives w = 0.25, a quarter of the way from low to high.
        const float w = (noise.evaluate(point.position * kPatternScale) + 1.0f) * 0.5f;
        point.colour = lerp(low, high, w);
    }
}

}  // namespace demo
