#include "effects/metaballs/metaball_field.h"

#include "sim/noise_paint.h"

namespace demo {

MetaballField::MetaballField(float isoLevel, std::uint32_t cellsPerSide, float size,
                             const Color4& colourA, const Color4& colourB)
    : Polygonizer(isoLevel, cellsPerSide, size, colourA) {
    paintWithNoise(points, colourA, colourB);
}

void MetaballField::tick() {
    for (Metaball& ball : balls) ball.path->evaluate(ball.position, tickCount);
    for (GridPoint& point : points) {
        const Vec3 p = point.position;
        float sum = 0.0f;
        for (const Metaball& ball : balls) {
            const float dx = p.x - ball.position.x;
            const float dy = p.y - ball.position.y;
            const float dz = p.z - ball.position.z;
            sum += ball.strength / (dx * dx + dy * dy + dz * dz);
        }
        point.value = sum;
        point.inside = sum > isoLevel;
    }
    ++tickCount;
}

}  // namespace demo
