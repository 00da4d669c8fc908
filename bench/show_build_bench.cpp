// Start-up cost of the whole show: the six effects built in running order with
// their fades (geometry, fields, curves, fonts and their display lists), as
// the demo builds them before its first frame. The face's outlines are
// tessellated by the first build in the process (see outline_font_bench.cpp);
// later builds reuse them, as every font after the first does.
// Each iteration frees its show at its end, untimed.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/headless_window.h"
#include "shell/show.h"

namespace demo {
namespace {

void BM_AssembleShow(benchmark::State& state) {
    RenderWindow& window = bench::headlessWindow();
    if (!window.hasContext()) return state.SkipWithError("no GL context");
    std::size_t scenes = 0;
    for (auto _ : state) {
        std::optional<Show> show(std::in_place, window);
        scenes = show->playlist.scenes.size();
        benchmark::DoNotOptimize(show->playlist.scenes.data());
        state.PauseTiming();
        show.reset();
        state.ResumeTiming();
    }
    state.counters["scenes"] = static_cast<double>(scenes);
}
BENCHMARK(BM_AssembleShow)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace demo
