#include "effects/plasma/plasma_field.h"

#include <cmath>

#include "base/angles.h"
#include "sim/min_std_random.h"
#include "sim/noise_paint.h"

namespace demo {

namespace {
constexpr float kStartLevel = 0.5f;
constexpr float kLevelSwing = 0.1f;                   // the threshold runs 0.4 .. 0.6
constexpr float kRadiansPerTick = kRadiansPerDegree;  // one degree: a 360-tick period
constexpr float kNoiseScale = 0.75f;                  // noise space per world unit at the start
constexpr std::uint32_t kNoiseSize = 256;
constexpr std::int32_t kSeed = 123456789;

MinStdRandom seededRandom() {
    MinStdRandom random;
    random.seed(kSeed);
    return random;
}

/// A noise sample mapped from −1 .. 1 to 0 .. 1.
float level(const GradientNoise3& noise, const Vec3& p) {
    return (noise.evaluate(p) + 1.0f) * 0.5f;
}
}  // namespace

PlasmaField::PlasmaField(std::uint32_t cellsPerSide, float size, const Color4& lowColour,
                         const Color4& highColour)
    : Isosurface(kStartLevel, cellsPerSide, size, lowColour),
      noise(kNoiseSize, seededRandom()),
      noiseOffset{0.0f, 0.0f, size},
      noiseVelocity{0.0f, 0.0f, size / static_cast<float>(cellsPerSide)} {
    noiseVelocity *= kNoiseScale;
    noiseOffset *= kNoiseScale;
    // Every value starts at 0 (faces stay there); the colours come from a noise
    // built like the field's own.
    for (GridPoint& point : points) point.value = 0.0f;
    paintWithNoise(points, lowColour, highColour);

    const std::uint32_t c = pointsPerSide;
    const std::uint32_t last = c - 2;  // the highest interior layer, fed every tick
    for (std::uint32_t i = 1; i <= last; ++i) {
        for (std::uint32_t j = 1; j <= last; ++j) {
            for (std::uint32_t k = 1; k <= last; ++k) {
                GridPoint& point = points[k + c * (j + c * i)];
                point.value = level(noise, point.position * kNoiseScale);
                point.inside = point.value > isoLevel;
                if (i < last)
                    shifts.push_back({&point, &points[k + c * (j + c * (i + 1))]});
                else
                    feedLayer.push_back(&point);
            }
        }
    }
    reserveAhead();  // the copy has the colours and the first samples
}

void PlasmaField::tick() {
    keepSamples();  // a smooth picture blends from here
    if (!takeAhead()) {
        isoLevel = sampleNext(points.data());
        gridChanged();
    }
    noiseOffset += noiseVelocity;
    ++tickCount;
}

void PlasmaField::prepareTick() {
    prepareAhead([this](GridPoint* next) { return sampleNext(next); });
}

float PlasmaField::sampleNext(GridPoint* out) const {
    const float threshold = static_cast<float>(
        std::sin(static_cast<double>(static_cast<float>(tickCount) * kRadiansPerTick)) *
            kLevelSwing +
        kStartLevel);
    // In increasing layer order, so that in place each source is read before
    // it is overwritten.
    const GridPoint* const base = points.data();
    for (const Shift& shift : shifts) {
        GridPoint& point = out[shift.destination - base];
        point.value = shift.source->value;
        point.inside = point.value > threshold;
    }
    for (const GridPoint* feed : feedLayer) {
        GridPoint& point = out[feed - base];
        point.value = level(noise, feed->position + noiseOffset);
        point.inside = point.value > threshold;
    }
    return threshold;
}

}  // namespace demo
