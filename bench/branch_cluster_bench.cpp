// Start-up cost of the Spiral + Branches geometry: the 67-tube cluster.
#include <benchmark/benchmark.h>

#include "effects/spiral_branches/branch_cluster.h"

namespace {

void BM_BranchClusterBuild(benchmark::State& state) {
    for (auto _ : state) {
        demo::BranchCluster cluster(12);
        benchmark::DoNotOptimize(cluster.branches.data());
    }
}
BENCHMARK(BM_BranchClusterBuild)->Unit(benchmark::kMillisecond);

}  // namespace
