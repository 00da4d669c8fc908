/*
 * Fills a line strip with points whose angle and radius both grow in proportion to the point
 * index.
 */
#include "effects/spiral_branches/spiral_strip.h"

#include <cmath>

#include "base/angles.h"

namespace demo {

SpiralStrip::SpiralStrip(std::uint32_t turns, float maxRadius, const Color4& colour,
                         std::uint32_t pointCount) {
    // An empty strip returns here, before the divisions by count.
    if (pointCount == 0) return;
    const float count = static_cast<float>(pointCount);
    // Eight turns over 400 points give 0.02 turn, or 7.2 degrees, per point.
    const float angleStep = static_cast<float>(turns) * kTwoPi / count;  // radians per point
    vertices.reserve(pointCount);
    for (std::uint32_t i = 0; i < pointCount; ++i) {
        const float step = static_cast<float>(i);
        const float r = step * maxRadius / count;
        const float a = angleStep * step;
        Vertex vertex;
        vertex.position = {std::sin(a) * r, std::cos(a) * r, 0.0f};
        vertex.colour = colour;
        vertices.push_back(vertex);
    }
}

}  // namespace demo
