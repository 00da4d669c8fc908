#pragma once
// The C library's rand() as glibc computes it (its default TYPE_3 additive
// feedback generator, x[i] = x[i-3] + x[i-31], seeded by a Lehmer sequence),
// so that a build on another C library (Emscripten's musl) draws the same
// values as the Linux build: two effects take theirs from rand()
// (docs/architecture.md, Ticks and determinism).
#include <array>
#include <cstdint>

namespace demo {

class GlibcRandom {
  public:
    /// As after srand(seed); seed 0 counts as 1, as in glibc.
    explicit GlibcRandom(std::uint32_t seed = 1) { reseed(seed); }
    void reseed(std::uint32_t seed);
    /// The next value, 0 .. 2^31 − 1 (RAND_MAX).
    int next();

  private:
    static constexpr int kDegree = 31;  // words of state
    static constexpr int kSeparation = 3;
    std::array<std::uint32_t, kDegree> state{};
    int front = kSeparation;  // glibc's fptr
    int rear = 0;             // glibc's rptr
};

}  // namespace demo
