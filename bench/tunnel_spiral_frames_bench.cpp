// Frames and ticks of the Tunnel and Spiral + Branches effects in the
// headless llvmpipe window (two rendering threads unless LP_NUM_THREADS says
// otherwise). "Frame" waits for every frame to finish (latency); "Stream"
// draws frames back to back as the show's loop does, ten per iteration, and
// waits for all ten to finish (throughput, what decides the frame rate).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/finished_frame.h"
#include "effects/spiral_branches/spiral_branches_effect.h"
#include "effects/tunnel/tunnel_effect.h"

namespace {

using demo::RenderWindow;
using demo::bench::headlessWindow;

template <class E, std::uint32_t kTicks>
void BM_Frame(benchmark::State& state) {
    E& effect = demo::bench::effectAt<E, kTicks>();
    for (auto _ : state) {
        if (!demo::bench::drawFinishedFrame(effect)) {
            state.SkipWithError("no GL context");
            break;
        }
    }
}

template <class E, std::uint32_t kTicks>
void BM_Stream(benchmark::State& state) {
    constexpr int kFramesPerBatch = 10;
    E& effect = demo::bench::effectAt<E, kTicks>();
    RenderWindow& window = headlessWindow();
    if (!window.hasContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    window.camera.root = &effect;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerBatch; ++i) window.drawFrame();
        glFinish();  // every frame of the batch drawn, inside the timed region
    }
    window.camera.root = nullptr;
    state.counters["fps"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kFramesPerBatch), benchmark::Counter::kIsRate);
}

/// One tick of a freshly built effect run through its whole length.
template <class E>
void BM_Tick(benchmark::State& state) {
    E effect(&headlessWindow());
    effect.begin();
    for (auto _ : state) effect.tick();
}

// Tunnel at tick 185: the wall all around and the first letter just ahead.
BENCHMARK(BM_Frame<demo::TunnelEffect, 185>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Stream<demo::TunnelEffect, 185>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tick<demo::TunnelEffect>)->Unit(benchmark::kMicrosecond);
// Spiral + Branches at tick 100: cluster, spirals and title all in view.
BENCHMARK(BM_Frame<demo::SpiralBranchesEffect, 100>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Stream<demo::SpiralBranchesEffect, 100>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tick<demo::SpiralBranchesEffect>)->Unit(benchmark::kMicrosecond);

}  // namespace
