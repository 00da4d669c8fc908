#include "sim/gradient_noise.h"

#include <cassert>
#include <cmath>

#include "sim/shuffle.h"

namespace demo {

template <std::size_t D>
GradientNoise<D>::GradientNoise(std::uint32_t size, MinStdRandom random)
    : size(size), permutation(size), gradients(size), sizeIsPowerOfTwo_((size & (size - 1)) == 0) {
    assert(size >= 1 && "GradientNoise needs tables of at least one entry");
    for (std::uint32_t d = 0; d < size; ++d) {
        permutation[d] = static_cast<std::int32_t>(d);
        Point& g = gradients[d];
        float lengthSquared = 0.0f;
        for (float& component : g) {
            component = static_cast<float>(2.0 * random.next() - 1.0);
            lengthSquared += component * component;
        }
        const float length = std::sqrt(lengthSquared);
        for (float& component : g) component /= length;
    }
    shuffle(permutation, random);
}

template <std::size_t D>
float GradientNoise<D>::evaluate(const Point& p) const {
    if (sizeIsPowerOfTwo_) {
        const std::uint32_t mask = size - 1;
        return evaluateWith(p, [mask](std::uint32_t sum) { return sum & mask; });
    }
    const std::uint32_t n = size;
    return evaluateWith(p, [n](std::uint32_t sum) { return sum % n; });
}

template <std::size_t D>
template <typename Wrap>
float GradientNoise<D>::evaluateWith(const Point& p, Wrap wrap) const {
    constexpr std::uint32_t corners = 1u << D;
    std::uint32_t lower[D];  // floor(p_i), as an unsigned 32-bit number
    float weight[D];         // smoothstep of the fraction, 0..1
    float offset[D][2];      // p_i − floor(p_i) and p_i − ceil(p_i)
    for (std::size_t i = 0; i < D; ++i) {
        const float down = std::floor(p[i]);
        const float f = p[i] - down;
        lower[i] = static_cast<std::uint32_t>(static_cast<std::int32_t>(down));
        weight[i] = f * f * (3.0f - 2.0f * f);
        offset[i][0] = f;
        offset[i][1] = p[i] - std::ceil(p[i]);  // not f − 1: p_i + 1 may round
    }

    // Corner c takes the upper lattice coordinate on axis i when bit i is set.
    // Its table index is built axis by axis; corners that agree on the first
    // axes share those steps, so the indices grow level by level.
    const std::int32_t* table = permutation.data();
    std::uint32_t hash[corners] = {0};
    for (std::size_t i = 0; i < D; ++i) {
        const std::uint32_t known = 1u << i;  // corners told apart by axes 0 .. i − 1
        for (std::uint32_t j = 0; j < known; ++j) {
            const std::uint32_t h = hash[j];
            hash[j] = static_cast<std::uint32_t>(table[wrap(lower[i] + h)]);
            hash[j + known] = static_cast<std::uint32_t>(table[wrap(lower[i] + 1u + h)]);
        }
    }
    float value[corners];
    for (std::uint32_t c = 0; c < corners; ++c) {
        const Point& g = gradients[hash[c]];
        float sum = 0.0f;
        for (std::size_t i = 0; i < D; ++i) sum += offset[i][(c >> i) & 1u] * g[i];
        value[c] = sum;
    }

    // Blend neighbours along x, then y (, then z).
    std::uint32_t count = corners;
    for (std::size_t i = 0; i < D; ++i) {
        count /= 2;
        for (std::uint32_t j = 0; j < count; ++j) {
            value[j] = value[2 * j] + (value[2 * j + 1] - value[2 * j]) * weight[i];
        }
    }
    return value[0];
}

template class GradientNoise<2>;
template class GradientNoise<3>;

}  // namespace demo
