#pragma once
// GradientNoise<D>: classic lattice gradient noise in D = 2 or 3 dimensions.
// A random unit gradient at every integer lattice point, picked through a
// shuffled permutation table, is dotted with the offset to the sample point
// and blended with the smoothstep weight f²(3 − 2f). Zero at every lattice
// point, continuous with a continuous first derivative, roughly −1 .. 1.
#include <array>
#include <cstdint>
#include <vector>

#include "base/vec3.h"
#include "sim/min_std_random.h"

namespace demo {

template <std::size_t D>
class GradientNoise {
    static_assert(D == 2 || D == 3, "GradientNoise exists in two and three dimensions");

  public:
    using Point = std::array<float, D>;  // x, y (, z), lattice units

    /// Tables of length size (every use passes 256). The gradients take the
    /// first D·size draws of random, the shuffle of the permutation the next
    /// size − 1; random is a copy, so the caller's generator does not advance.
    GradientNoise(std::uint32_t size, MinStdRandom random);

    /// The noise at p.
    float evaluate(const Point& p) const;
    /// (A member template, so that the explicit instantiation for D = 2
    /// leaves it out on every compiler: clang 14's too.)
    template <int E = D>
    requires(E == 3) float evaluate(const Vec3& p) const { return evaluate(Point{p.x, p.y, p.z}); }

    std::uint32_t size;                     // N, the length of both tables
    std::vector<std::int32_t> permutation;  // a permutation of 0 .. N − 1
    std::vector<Point> gradients;           // unit vectors

  private:
    /// evaluate() with wrap(sum) = sum mod N for an unsigned 32-bit sum (so a
    /// negative lattice coordinate wraps): a mask when N is a power of two.
    template <typename Wrap>
    float evaluateWith(const Point& p, Wrap wrap) const;

    bool sizeIsPowerOfTwo_;
};

using GradientNoise2 = GradientNoise<2>;
using GradientNoise3 = GradientNoise<3>;

}  // namespace demo
