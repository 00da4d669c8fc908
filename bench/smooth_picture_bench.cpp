// What a smooth picture (base/frame_blend.h) costs against a stepped one:
// per effect, at a steady tick, whole 800 × 600 frames drawn and waited for
// in the headless llvmpipe window (two rendering threads unless
// LP_NUM_THREADS says otherwise), a stepped and a smooth picture side by
// side in every iteration, so that both meet the same load. The stepped
// picture is the last tick's state drawn again: as in the show, an
// isosurface extracted once (ahead, in the show) and drawn from then on. The
// smooth picture blends the last two ticks at α 1/6, 1/2 and 5/6 in turn:
// every blend, every isosurface extracted anew from its blended samples.
//   build/release/bench/demo_bench --benchmark_filter=SmoothAgainstStepped
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/frame_blend.h"
#include "bench/finished_frame.h"
#include "effects/credits/credits_effect.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "effects/tunnel/tunnel_effect.h"

namespace {

using demo::bench::headlessWindow;

/// The effect, begun and run stepped to tick ticks, built once per process.
template <class E>
E& effectAt(std::uint32_t ticks) {
    static E* effect = [ticks] {
        E& built = demo::bench::keepUntilClosed(std::make_unique<E>(&headlessWindow()));
        built.begin();
        for (std::uint32_t i = 0; i < ticks; ++i) built.tick();
        return &built;
    }();
    effect->begin();  // another benchmark may have set the camera since
    return *effect;
}

/// Milliseconds of wall-clock time that draw() takes.
template <class Draw>
double timed(Draw draw) {
    const auto started = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
        .count();
}

/// The median of values (the upper one of an even count); values not empty.
double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

/// Pairs of pictures of effect E after tick kTicks (and one more tick,
/// smooth, which keeps the values the smooth pictures blend): in each
/// iteration a stepped picture, then a smooth one, each drawn and finished.
/// Reported: the median of each, in ms, and the ratio of the medians.
template <class E, std::uint32_t kTicks>
void BM_SmoothAgainstStepped(benchmark::State& state) {
    E& effect = effectAt<E>(kTicks);
    demo::startBlending(true);
    demo::beginBlendTick();
    effect.tick();
    constexpr float kAlphas[] = {1.0f / 6, 0.5f, 5.0f / 6};
    std::vector<double> stepped, smooth;
    bool drawn = true;
    for (auto _ : state) {
        stepped.push_back(timed([&] { drawn = demo::bench::drawFinishedFrame(effect); }));
        const demo::PictureBlend blend(kAlphas[smooth.size() % 3]);
        smooth.push_back(timed([&] { drawn = demo::bench::drawFinishedFrame(effect) && drawn; }));
        if (!drawn) {
            state.SkipWithError("no GL context");
            break;
        }
    }
    demo::startBlending(false);  // the other benchmarks are stepped
    if (!drawn || stepped.empty()) return;
    state.counters["stepped_ms"] = median(stepped);
    state.counters["smooth_ms"] = median(smooth);
    state.counters["ratio"] = median(smooth) / median(stepped);
}

// Steady stretches: the tube twisting and the landscape turning; the blobs
// apart and merging; the wall streaming before the letters come; the whole
// of Spiral + Branches in view; the tumbling plasma; a credits slab falling.
BENCHMARK(BM_SmoothAgainstStepped<demo::TorsionFractalEffect, 300>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothAgainstStepped<demo::MetaballsEffect, 379>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothAgainstStepped<demo::TunnelEffect, 108>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothAgainstStepped<demo::SpiralBranchesEffect, 237>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothAgainstStepped<demo::PlasmaEffect, 216>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothAgainstStepped<demo::CreditsEffect, 295>)->Unit(benchmark::kMillisecond);

}  // namespace
