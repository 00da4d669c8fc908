/*
 * Builds a torus as a closed n by n grid of vertices coloured by noise, then two triangles for
 * each grid cell, and last the normals.
 */
#include "effects/tunnel/tunnel_torus.h"

#include <cmath>

#include "base/angles.h"
#include "sim/gradient_noise.h"
#include "sim/min_std_random.h"

namespace demo {

TunnelTorus::TunnelTorus(float ringRadius, float tubeRadius, const Color4& colourA,
                         const Color4& colourB, std::uint32_t segments) {
    MinStdRandom random;
    // The fixed seed gives the same mottle on every run.
    random.seed(123456789);
    const GradientNoise<2> noise(256, random);

    const std::uint32_t n = segments;
    const float count = static_cast<float>(n);
    vertices.reserve(static_cast<std::size_t>(n) * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const float theta = kTwoPi * static_cast<float>(i) / count;  // radians around the ring
        // With n = 100, neighbours lie 0.32 apart in noise space, so about three vertices span one
        // unit and the colour changes gradually.
        const float noiseX = 32.0f * static_cast<float>(i) / count;
        for (std::uint32_t j = 0; j < n; ++j) {
            const float phi = kTwoPi * static_cast<float>(j) / count;  // radians around the tube
            // Noise of −1, 0 and 1 becomes a weight of 0, 0.5 and 1 between the two colours.
            const float w =
                (noise.evaluate({noiseX, 32.0f * static_cast<float>(j) / count}) + 1.0f) * 0.5f;
            // With radii 20 and 1.5 this runs from 21.5 at phi = 0 to 18.5 at phi = π.
            const float distance = ringRadius + tubeRadius * std::cos(phi);  // from the y axis
            Vertex vertex;
            vertex.colour = lerp(colourA, colourB, w);
            vertex.position = {distance * std::cos(theta), tubeRadius * std::sin(phi),
                               distance * std::sin(theta)};
            vertices.push_back(vertex);
        }
    }

    // Closed both ways; wound counter-clockwise as seen from the centre line.
    triangles.reserve(2 * static_cast<std::size_t>(n) * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t nextI = (i + 1) % n;
        for (std::uint32_t j = 0; j < n; ++j) {
            const std::uint32_t nextJ = (j + 1) % n;
            const std::uint32_t a = i * n + j;
            const std::uint32_t b = i * n + nextJ;
            const std::uint32_t c = nextI * n + j;
            const std::uint32_t d = nextI * n + nextJ;
            // Stepping along the ring before stepping around the tube turns the front face
            // inwards; swapping two indices would turn it outwards.
            triangles.push_back({a, c, b});
            triangles.push_back({d, b, c});
        }
    }
    computeNormals();
}

}  // namespace demo
