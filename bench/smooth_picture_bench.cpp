// What a smooth picture (base/frame_blend.h) costs against a stepped one:
// per effect, at a steady tick, whole 800 × 600 frames drawn and waited for
// in the headless llvmpipe window (two rendering threads unless
// LP_NUM_THREADS says otherwise), stepped and smooth pictures side by side in
// every iteration, so that they meet the same load. The stepped picture is
// the last tick's state drawn again: as in the show, an isosurface extracted
// once (ahead, in the show) and drawn from then on. The smooth pictures blend
// the last two ticks at α in thirds of the tick: each isosurface extracted
// from its blended samples, at the picture or ahead of it.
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

/// Pictures of effect E after tick kTicks (and one more tick, smooth, which
/// keeps the values the smooth pictures blend), side by side in each
/// iteration, each drawn and finished: a stepped one; a smooth one made at
/// its time, as the first picture after a tick is; and a smooth one whose
/// work was done ahead (Scene::preparePicture, untimed), as the show does for
/// the others, at the α of other thirds of the tick. Reported: the median of
/// each in ms, the median of the show's mix (one made at its time to two
/// made ahead), and their ratios to the stepped picture.
template <class E, std::uint32_t kTicks>
void BM_SmoothAgainstStepped(benchmark::State& state) {
    E& effect = demo::bench::effectAt<E, kTicks>();
    demo::startBlending(true);
    demo::beginBlendTick();
    effect.tick();
    constexpr float kAtItsTime[] = {1.0f / 6, 0.5f, 5.0f / 6};
    constexpr float kAhead[] = {1.0f / 3, 2.0f / 3, 0.95f};
    std::vector<double> stepped, atItsTime, ahead, mix;
    bool drawn = true;
    const auto draw = [&] { drawn = demo::bench::drawFinishedFrame(effect) && drawn; };
    for (auto _ : state) {
        const std::size_t i = stepped.size();
        stepped.push_back(timed(draw));
        {
            const demo::PictureBlend blend(kAtItsTime[i % 3]);
            atItsTime.push_back(timed(draw));
        }
        effect.preparePicture(kAhead[i % 3]);
        const demo::PictureBlend blend(kAhead[i % 3]);
        ahead.push_back(timed(draw));
        if (!drawn) {
            state.SkipWithError("no GL context");
            break;
        }
        // The show's mix, each picture weighted: one at its time, two ahead.
        mix.insert(mix.end(), {atItsTime.back(), ahead.back(), ahead.back()});
    }
    demo::startBlending(false);  // the other benchmarks are stepped
    if (!drawn || stepped.size() < 2) return;
    const double base = median(stepped);
    state.counters["stepped_ms"] = base;
    state.counters["at_time_ms"] = median(atItsTime);
    state.counters["ahead_ms"] = median(ahead);
    state.counters["show_ratio"] = median(mix) / base;
    state.counters["at_time_ratio"] = median(atItsTime) / base;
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
