#include "effects/metaballs/metaball_field.h"

#include <algorithm>

#include "sim/noise_paint.h"

namespace demo {

namespace {
constexpr std::size_t kBlock = 8;  // grid points sampled together
}  // namespace

MetaballField::MetaballField(float isoLevel, std::uint32_t cellsPerSide, float size,
                             const Color4& colourA, const Color4& colourB)
    : Isosurface(isoLevel, cellsPerSide, size, colourA) {
    paintWithNoise(points, colourA, colourB);
    reserveAhead();  // after the paint: the copy has the colours
}

void MetaballField::tick() {
    keepSamples();  // a smooth picture blends from here
    if (takeAhead()) {
        balls = nextBalls_;
    } else {
        for (Metaball& ball : balls) ball.path->evaluate(ball.position, tickCount);
        sample(balls, points.data());
        gridChanged();
    }
    ++tickCount;
}

void MetaballField::prepareTick() {
    if (aheadReady()) return;
    nextBalls_ = balls;
    for (Metaball& ball : nextBalls_) ball.path->evaluate(ball.position, tickCount);
    prepareAhead([this](GridPoint* next) {
        sample(nextBalls_, next);
        return isoLevel;
    });
}

void MetaballField::sample(const std::vector<Metaball>& where, GridPoint* out) const {
    // The points go in blocks so that the compiler can sample a block at once
    // in vector registers; each point still adds up the balls in list order.
    const std::size_t count = points.size();
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t used = std::min(kBlock, count - first);
        float x[kBlock], y[kBlock], z[kBlock], sum[kBlock];
        for (std::size_t i = 0; i < kBlock; ++i) {
            // A short last block repeats its last point.
            const Vec3& p = out[first + std::min(i, used - 1)].position;
            x[i] = p.x;
            y[i] = p.y;
            z[i] = p.z;
            sum[i] = 0.0f;
        }
        for (const Metaball& ball : where) {
            const Vec3 c = ball.position;
            for (std::size_t i = 0; i < kBlock; ++i) {
                const float dx = x[i] - c.x;
                const float dy = y[i] - c.y;
                const float dz = z[i] - c.z;
                sum[i] += ball.strength / (dx * dx + dy * dy + dz * dz);
            }
        }
        for (std::size_t i = 0; i < used; ++i) {
            GridPoint& point = out[first + i];
            point.value = sum[i];
            point.inside = sum[i] > isoLevel;
        }
    }
}

}  // namespace demo
