/*
 * Reshapes a cylinder mesh every tick: the twist curve moves the first link of a spring chain, the
 * chain step passes that motion on, and each ring is placed at its link's angle and its bumped
 * radius.
 */
#include "effects/torsion_fractal/torsion_tube.h"

#include <cmath>

namespace demo {

TorsionTube::TorsionTube(float radius, float length, std::uint32_t segments, const Color4& colour,
                         const ScalarCurve* twist)
    : TubeMesh(radius, length, segments, colour),
      heightMap(segments + 1, segments + 1, kBumpMaximum, kBumpRoughness, true, true),
      chain(segments + 1, *twist),
      twist(twist) {}

void TorsionTube::tick() {
    keepVertices();  // a smooth picture blends from here
    const std::uint32_t c = tickCount++;
    // Set before chain.tick() so that the step works from this tick's twist.
    chain.vertices[0].position.x = twist->evaluate(c);  // link 0 is fixed: only this moves it
    chain.tick();
    const std::uint32_t n = segments;
    for (std::uint32_t i = 0; i <= n; ++i) {
        const float turn = chain.turn(i);
        const std::uint32_t* bumps = &heightMap.cells[i * heightMap.width];
        Vertex* ring = &vertices[ringVertex(i, 0)];
        for (std::uint32_t j = 0; j < n; ++j) {
            const float angle = ringAngle(j) + turn;
            // A bump of 10 gives 0.3 + 1 = 1.3, so a radius of 0.75 becomes 0.975.
            const float f = (kBumpPerHeight * static_cast<float>(bumps[j]) + 1.0f) * radius;
            ring[j].position.x = std::cos(angle) * f;
            ring[j].position.z = std::sin(angle) * f;
        }
    }
    computeNormals();
}

}  // namespace demo
