// Cost of one gradient-noise sample in two and three dimensions.
#include <benchmark/benchmark.h>

#include "sim/gradient_noise.h"

namespace demo {
namespace {

MinStdRandom seeded() {
    MinStdRandom g;
    g.seed(123456789);
    return g;
}

void BM_GradientNoise3Evaluate(benchmark::State& state) {
    const GradientNoise3 noise(256, seeded());
    Vec3 p{-3.0f, 0.25f, 4.5f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.evaluate(p));
        p.x += 0.0137f;  // walk through many cells, as a grid fill does
    }
}
BENCHMARK(BM_GradientNoise3Evaluate);

void BM_GradientNoise2Evaluate(benchmark::State& state) {
    const GradientNoise2 noise(256, seeded());
    GradientNoise2::Point p{-3.0f, 0.25f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.evaluate(p));
        p[0] += 0.0137f;
    }
}
BENCHMARK(BM_GradientNoise2Evaluate);

}  // namespace
}  // namespace demo
