// What a smooth picture (base/frame_blend.h) costs against a stepped one:
// per effect, at a steady tick, one whole 800 × 600 frame drawn and waited
// for in the headless llvmpipe window (two rendering threads unless
// LP_NUM_THREADS says otherwise), stepped and smooth registered side by side
// so that they run one after the other in one run. The stepped picture is
// the last tick's state drawn again: as in the show, an isosurface extracted
// once (ahead, in the show) and drawn from then on. The smooth picture
// blends the last two ticks at α 1/6, 1/2 and 5/6 in turn: every blend,
// every isosurface extracted anew from its blended samples.
//   build/release/bench/demo_bench --benchmark_filter=Picture --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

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

/// One picture of effect E after tick kTicks (and one more tick per run of a
/// smooth one, which keeps the values its pictures blend), stepped or smooth.
template <class E, std::uint32_t kTicks, bool kSmooth>
void BM_Picture(benchmark::State& state) {
    E& effect = effectAt<E>(kTicks);
    if (kSmooth) {
        demo::startBlending(true);
        demo::beginBlendTick();
        effect.tick();
    }
    constexpr float kAlphas[] = {1.0f / 6, 0.5f, 5.0f / 6};
    std::size_t picture = 0;
    for (auto _ : state) {
        const demo::PictureBlend blend(kSmooth ? kAlphas[picture++ % 3] : 1.0f);
        if (!demo::bench::drawFinishedFrame(effect)) {
            state.SkipWithError("no GL context");
            break;
        }
    }
    demo::startBlending(false);  // the other benchmarks are stepped
}

#define PICTURE_PAIR(E, ticks)                                                            \
    BENCHMARK(BM_Picture<E, ticks, false>)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK(BM_Picture<E, ticks, true>)->Unit(benchmark::kMillisecond)->UseRealTime()

// Steady stretches: the tube twisting and the landscape turning; the blobs
// apart and merging; the wall streaming before the letters come; the whole
// of Spiral + Branches in view; the tumbling plasma; a credits slab falling.
PICTURE_PAIR(demo::TorsionFractalEffect, 300);
PICTURE_PAIR(demo::MetaballsEffect, 379);
PICTURE_PAIR(demo::TunnelEffect, 108);
PICTURE_PAIR(demo::SpiralBranchesEffect, 237);
PICTURE_PAIR(demo::PlasmaEffect, 216);
PICTURE_PAIR(demo::CreditsEffect, 295);

}  // namespace
