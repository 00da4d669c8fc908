// Cost of one frame's surface extraction (triangles, crossed vertices and
// normals) on the 38-cell grid of the metaball field, and of its normals alone.
#include <benchmark/benchmark.h>

#include "sim/mesh_normals.h"
#include "sim/min_std_random.h"
#include "sim/polygonizer.h"

namespace demo {
namespace {

// Ten balls of strength 0.1 .. 0.3 somewhere in −2 .. 2, summed as strength / d²
// at every grid point, against level 1: about the metaballs effect's picture.
void fillMetaballs(Polygonizer& grid, std::int32_t seed) {
    MinStdRandom g;
    g.seed(seed);
    Vec3 centres[10];
    float strengths[10];
    for (int i = 0; i < 10; ++i) {
        centres[i] = {static_cast<float>(4 * g.next() - 2), static_cast<float>(4 * g.next() - 2),
                      static_cast<float>(4 * g.next() - 2)};
        strengths[i] = static_cast<float>(0.1 + 0.2 * g.next());
    }
    for (GridPoint& p : grid.points) {
        p.value = 0.0f;
        for (int i = 0; i < 10; ++i)
            p.value += strengths[i] / lengthSquared(p.position - centres[i]);
        p.inside = p.value > grid.isoLevel;
    }
}

void BM_Polygonize38Metaballs(benchmark::State& state) {
    Polygonizer grid(1.0f, 38, 6.0f, Color4{0.5f, 0.5f, 1.0f, 1.0f});
    fillMetaballs(grid, 123456789);
    grid.polygonize();  // the triangle list grows to size once
    for (auto _ : state) {
        grid.polygonize();
        benchmark::DoNotOptimize(grid.mesh.triangles.data());
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(grid.mesh.triangles.size());
}
BENCHMARK(BM_Polygonize38Metaballs)->Unit(benchmark::kMillisecond);

void BM_ComputeNormals38Metaballs(benchmark::State& state) {
    Polygonizer grid(1.0f, 38, 6.0f, Color4{0.5f, 0.5f, 1.0f, 1.0f});
    fillMetaballs(grid, 123456789);
    grid.polygonize();
    for (auto _ : state) {
        computeNormals(grid.mesh);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputeNormals38Metaballs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace demo
