// Per-tick cost of Torsion & Fractal: the tube's tick (chain step, 4,160 ring
// vertices with a sine and cosine each, normals), the normals alone, and the
// whole effect's tick (tube, landscape and 15 letter animators).
#include <benchmark/benchmark.h>

#include "base/angles.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/torsion_fractal/torsion_tube.h"
#include "render/render_window.h"
#include "sim/sine_curve.h"

namespace demo {
namespace {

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

void BM_TorsionFractalEffectTick(benchmark::State& state) {
    // No display: the letters have no glyphs, which only drawing would need.
    RenderWindow window(nullptr, 800, 600, 32, false, "demo", Color4{});
    TorsionFractalEffect effect(&window);
    effect.begin();
    for (auto _ : state) {
        effect.tick();
        benchmark::DoNotOptimize(effect.tube.vertices.data());
    }
}
BENCHMARK(BM_TorsionFractalEffectTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace demo
