// Start-up cost of the whole show: the six effects built in running order with
// their fades (geometry, fields, curves, fonts and their display lists), as
// the demo builds them before its first frame. The face's outlines are
// tessellated by the first build in the process (see outline_font_bench.cpp);
// later builds reuse them, as every font after the first does.
// Nothing built is freed (the show never frees it), so each iteration leaves
// its show behind: the iterations are few.
#include <benchmark/benchmark.h>

#include "bench/headless_window.h"
#include "scenes/scene_playlist.h"
#include "shell/show.h"

namespace demo {
namespace {

void BM_AssembleShow(benchmark::State& state) {
    RenderWindow& window = bench::headlessWindow();
    if (!window.hasContext()) return state.SkipWithError("no GL context");
    std::size_t scenes = 0;
    for (auto _ : state) {
        ScenePlaylist playlist;
        assembleShow(window, playlist);
        scenes = playlist.scenes.size();
        benchmark::DoNotOptimize(playlist.scenes.data());
    }
    state.counters["scenes"] = static_cast<double>(scenes);
}
BENCHMARK(BM_AssembleShow)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace demo
