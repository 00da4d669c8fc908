/*
 * Lays a chain of particles over mesh vertices, joins neighbours with springs and registers those
 * springs as the system's forces.
 */
#include "effects/torsion_fractal/twist_chain.h"

#include <cmath>

namespace demo {

TwistChain::TwistChain(std::uint32_t links, const ScalarCurve& twist) {
    // Everything is reserved first: particles point at vertices, springs at particles.
    vertices.reserve(links);
    particles.reserve(links);
    // links is unsigned, so without the test 0 − 1 would wrap to a huge reservation.
    springs.reserve(links > 0 ? links - 1 : 0);
    for (std::uint32_t k = 0; k < links; ++k) {
        Vertex vertex;
        vertex.position = {twist.evaluate(0), 0.0f, 0.0f};
        vertices.push_back(vertex);
    }
    for (std::uint32_t k = 0; k < links; ++k) {
        Vec3* position = &vertices[k].position;
        particles.push_back(
            Particle{*position, kStep * kStep, position, kMass, Vec3{}, k == 0, kDamping});
    }
    for (std::uint32_t k = 0; k + 1 < links; ++k) {
        Particle* a = &particles[k];
        Particle* b = &particles[k + 1];
        // The vertices all start at the same point, so d and the rest length are 0: a difference
        // in turn between neighbours stretches their spring.
        const Vec3 d = *b->position - *a->position;
        springs.emplace_back(a, b, std::sqrt(lengthSquared(d)), kStiffness, kCompression);
    }
    for (Spring& spring : springs) forces.push_back(&spring);
}

}  // namespace demo
