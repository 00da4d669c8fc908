// The Spiral + Branches cluster: its start-up cost and the cost of drawing
// its 132,928 lit triangles in a headless frame.
#include <benchmark/benchmark.h>

#include "bench/finished_frame.h"
#include "effects/spiral_branches/branch_cluster.h"
#include "effects/stage.h"
#include "render/transform_node.h"

namespace {

void BM_BranchClusterBuild(benchmark::State& state) {
    // The cluster is destroyed at the end of each pass, so the time covers freeing it as well as
    // building it.
    for (auto _ : state) {
        demo::BranchCluster cluster(12);
        benchmark::DoNotOptimize(cluster.branches.data());
    }
}
BENCHMARK(BM_BranchClusterBuild)->Unit(benchmark::kMillisecond);

void BM_BranchClusterFrame(benchmark::State& state) {
    demo::RenderWindow& window = demo::bench::headlessWindow();
    demo::BranchCluster cluster(12);
    demo::TransformNode node(&cluster, {-4.0f, -4.0f, -5.0f}, {30.0f, 30.0f, 0.0f}, {1, 1, 1});
    demo::setStage(window, demo::Color4{0.9f, 0.9f, 0.9f, 1.0f}, demo::kFrontEye);
    for (auto _ : state) {
        if (!demo::bench::drawFinishedFrame(node)) {
            // SkipWithError only records the error and does not leave the loop, hence the break
            // after it.
            state.SkipWithError("no GL context");
            break;
        }
    }
}
// Wall time, because llvmpipe rasterises on threads of its own, whose work the main thread's CPU
// time would miss.
BENCHMARK(BM_BranchClusterFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
