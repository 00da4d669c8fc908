/*
 * Builds the rope in dependency order: vertices, a particle on each vertex, then springs and
 * weights that point at the particles and are listed in forces, springs first.
 */
#include "effects/credits/rope.h"

#include "effects/credits/soft_body_constants.h"

namespace demo {

Rope::Rope(const Vec3& start, const Vec3& end, float length) {
    const float segments = static_cast<float>(kRopeSegments);
    // Rest length ignores the distance between the ends: with ends 4 apart and length 8, vertices
    // start 0.5 apart but springs rest at 1, so the rope starts slack.
    const float segmentLength = length / segments;
    const Vec3 step = (end - start) * (1.0f / segments);

    Vertex vertex;
    vertex.colour = kRopeColour;
    vertex.position = start;
    vertices.reserve(kRopeSegments + 1);
    for (std::uint32_t i = 0; i <= kRopeSegments; ++i) {
        vertices.push_back(vertex);
        vertex.position += step;  // the last vertex meets end up to rounding
    }

    // The vertex list is final from here on: particles point into it.
    const float mass = kRopeMass / (segments + 1.0f);
    particles.reserve(vertices.size());
    for (Vertex& v : vertices)
        particles.push_back(
            Particle{v.position, kStepSquared, &v.position, mass, Vec3{}, false, kBodyDamping});

    // forces keeps the address of each spring, so this vector must not reallocate while it fills;
    // weights below likewise.
    springs.reserve(kRopeSegments);
    for (std::uint32_t i = 0; i < kRopeSegments; ++i) {
        springs.emplace_back(&particles[i], &particles[i + 1], segmentLength, kRopeStretchStiffness,
                             kRopeCompressStiffness);
        forces.push_back(&springs.back());
    }
    weights.reserve(particles.size());
    for (Particle& particle : particles) {
        weights.emplace_back(&particle, &kGravityAcceleration);
        forces.push_back(&weights.back());
    }
}

}  // namespace demo
