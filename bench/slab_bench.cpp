// Per-tick cost of the credits: one hanging slab, and the effect's ticks on
// which three slabs swing at once (the costliest of the effect).
// Builds fonts, so this file must sort after outline_font_bench.cpp: the glob
// registers benchmarks in file order, and the font benchmark measures the
// process's first build of the face.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/headless_window.h"
#include "effects/credits/credit_slab.h"
#include "effects/credits/credits_effect.h"

namespace demo {
namespace {

// A slab tick with all 48 constraints in place (the dearest phase): the
// timeline is wound back before its first release.
void BM_CreditSlabTick(benchmark::State& state) {
    CreditSlab slab(&bench::headlessWindow(), Vec3{4, 11, 0}, Vec3{7, 12, 3}, Vec3{10, 0.75f, 2},
                    13.0f, Color4{0.5f, 0, 1, 1}, Color4{1, 1, 1, 1}, "Vantrelle");
    for (auto _ : state) {
        slab.tick();
        if (slab.slabTicks == 199) slab.slabTicks = 0;
        benchmark::DoNotOptimize(slab.box.vertices.data());
    }
}
BENCHMARK(BM_CreditSlabTick);

// Effect ticks 402 … 599 (tickCount 401 … 598): slabs 0, 1 and 2 all live,
// slab 0 past its releases and falling, slab 1 losing corners, slab 2 hanging.
constexpr std::uint32_t kFirstThreeSlabTick = 401;
constexpr std::uint32_t kThreeSlabTicks = 198;

void BM_CreditsThreeSlabTick(benchmark::State& state) {
    CreditsEffect effect(&bench::headlessWindow());
    effect.begin();
    while (effect.tickCount < kFirstThreeSlabTick) effect.tick();
    for (auto _ : state) {
        effect.tick();
        benchmark::DoNotOptimize(effect.tickCount);
    }
    if (effect.tickCount > kFirstThreeSlabTick + kThreeSlabTicks)
        std::fprintf(stderr, "credits bench ran past the three-slab ticks\n");
}
BENCHMARK(BM_CreditsThreeSlabTick)->Iterations(kThreeSlabTicks);

}  // namespace
}  // namespace demo
