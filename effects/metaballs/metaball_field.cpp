#include "effects/metaballs/metaball_field.h"

#include <algorithm>

#include "sim/noise_paint.h"

namespace demo {

namespace {
constexpr std::size_t kBlock = 8;  // grid points sampled together
}  // namespace

MetaballField::MetaballField(float isoLevel, std::uint32_t cellsPerSide, float size,
                             const Color4& colourA, const Color4& colourB)
    : Polygonizer(isoLevel, cellsPerSide, size, colourA) {
    paintWithNoise(points, colourA, colourB);
}

void MetaballField::tick() {
    for (Metaball& ball : balls) ball.path->evaluate(ball.position, tickCount);
    // The points go in blocks so that the compiler can sample a block at once
    // in vector registers; each point still adds up the balls in list order.
    const std::size_t count = points.size();
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t used = std::min(kBlock, count - first);
        float x[kBlock], y[kBlock], z[kBlock], sum[kBlock];
        for (std::size_t i = 0; i < kBlock; ++i) {
            // A short last block repeats its last point.
            const Vec3& p = points[first + std::min(i, used - 1)].position;
            x[i] = p.x;
            y[i] = p.y;
            z[i] = p.z;
            sum[i] = 0.0f;
        }
        for (const Metaball& ball : balls) {
            const Vec3 c = ball.position;
            for (std::size_t i = 0; i < kBlock; ++i) {
                const float dx = x[i] - c.x;
                const float dy = y[i] - c.y;
                const float dz = z[i] - c.z;
                sum[i] += ball.strength / (dx * dx + dy * dy + dz * dz);
            }
        }
        for (std::size_t i = 0; i < used; ++i) {
            GridPoint& point = points[first + i];
            point.value = sum[i];
            point.inside = sum[i] > isoLevel;
        }
    }
    gridChanged();
    ++tickCount;
}

}  // namespace demo
