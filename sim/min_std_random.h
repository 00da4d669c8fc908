#pragma once
// MinStdRandom: the Park-Miller minimal standard generator (multiplier 48271,
// modulus 2^31 − 1), stepped with Schrage's method so that no intermediate
// leaves 32 bits. Small and copyable: a copy continues the same sequence on
// its own. Every generator is seeded with a fixed value, so every run builds
// the same geometry.
#include <cassert>
#include <cstdint>

namespace demo {

class MinStdRandom {
  public:
    static constexpr std::int32_t kModulus = 2147483647;  // 2^31 − 1
    static constexpr std::int32_t kMultiplier = 48271;
    static constexpr std::int32_t kQuotient = kModulus / kMultiplier;   // 44488
    static constexpr std::int32_t kRemainder = kModulus % kMultiplier;  // 3399

    /// state = s mod (2^31 − 1). s must be positive and not a multiple of the
    /// modulus, or the sequence degenerates.
    void seed(std::int32_t s) {
        assert(s > 0 && s % kModulus != 0 && "MinStdRandom::seed: seed must be in 1 .. 2^31 - 2");
        state = s % kModulus;
    }

    /// Advances the state and returns it ÷ (2^31 − 1): a number in (0, 1).
    double next() {
        const std::int32_t hi = state / kQuotient;
        const std::int32_t lo = state % kQuotient;
        std::int32_t t = kMultiplier * lo - kRemainder * hi;
        if (t <= 0) t += kModulus;
        state = t;
        return t * (1.0 / kModulus);
    }

    std::int32_t state = 123456789;  // 1 .. 2^31 − 2 once seeded
};

}  // namespace demo
