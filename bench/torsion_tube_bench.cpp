// Per-tick cost of the torsion tube: the whole tick (chain step, 4,160 ring
// vertices with a sine and cosine each, normals) and the normals alone.
#include <benchmark/benchmark.h>

#include "effects/torsion_fractal/torsion_tube.h"
#include "sim/sine_curve.h"

namespace demo {
namespace {

constexpr float kTwoPi = 6.2831855f;
const Color4 kOrange{1.0f, 0.45f, 0.0f, 1.0f};

void BM_TorsionTubeTick(benchmark::State& state) {
    const SineCurve twist(kTwoPi, 0.0f, 300);
    TorsionTube tube(0.75f, 6.0f, 64, kOrange, &twist);
    for (auto _ : state) {
        tube.tick();
        benchmark::DoNotOptimize(tube.vertices.data());
    }
}
BENCHMARK(BM_TorsionTubeTick)->Unit(benchmark::kMicrosecond);

void BM_TorsionTubeComputeNormals(benchmark::State& state) {
    const SineCurve twist(kTwoPi, 0.0f, 300);
    TorsionTube tube(0.75f, 6.0f, 64, kOrange, &twist);
    for (int t = 0; t < 100; ++t) tube.tick();  // a bumped, twisted shape
    for (auto _ : state) {
        tube.computeNormals();
        benchmark::DoNotOptimize(tube.vertices.data());
    }
}
BENCHMARK(BM_TorsionTubeComputeNormals)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace demo
