// The per-tick and per-frame costs of the two isosurface effects: one field
// tick, one surface extraction with its normals, and one whole frame drawn
// in a headless llvmpipe context (two rendering threads unless
// LP_NUM_THREADS says otherwise).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "base/frame_blend.h"
#include "bench/headless_window.h"
#include "effects/metaballs/metaball_field.h"
#include "effects/metaballs/metaballs_effect.h"
#include "effects/metaballs/wandering_balls.h"
#include "effects/plasma/plasma_effect.h"
#include "effects/plasma/plasma_field.h"
#include "render/render_window.h"

namespace demo {
namespace {

constexpr std::uint32_t kTypicalTick = 100;

/// The Metaballs field with its ten balls and their paths.
struct Metaballs {
    Metaballs() : field(1.0f, 38, 6.0f, Color4{0, 0, 0, 1}, Color4{0.5f, 0.5f, 1, 1}) {}
    MetaballField field;
    std::vector<std::unique_ptr<ClosedPath>> paths = addWanderingBalls(field);
};

/// The Metaballs field after ticks ticks.
std::unique_ptr<Metaballs> metaballsAt(std::uint32_t ticks) {
    auto balls = std::make_unique<Metaballs>();
    while (balls->field.tickCount < ticks) balls->field.tick();
    return balls;
}

void MetaballFieldTick(benchmark::State& state) {
    const auto owned = metaballsAt(kTypicalTick);
    MetaballField& field = owned->field;
    for (auto _ : state) {
        field.tick();
        benchmark::DoNotOptimize(field.points.data());
    }
}
BENCHMARK(MetaballFieldTick)->Unit(benchmark::kMillisecond);

void PlasmaFieldTick(benchmark::State& state) {
    PlasmaField field(32, 6.0f, {0, 1, 0, 1}, {1, 0, 1, 1});
    for (auto _ : state) {
        field.tick();
        benchmark::DoNotOptimize(field.points.data());
    }
}
BENCHMARK(PlasmaFieldTick)->Unit(benchmark::kMillisecond);

void MetaballsExtraction(benchmark::State& state) {
    const auto owned = metaballsAt(kTypicalTick);
    MetaballField& field = owned->field;
    for (auto _ : state) {
        field.polygonize();
        benchmark::DoNotOptimize(field.mesh.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(field.mesh.triangles.size());
}
BENCHMARK(MetaballsExtraction)->Unit(benchmark::kMillisecond);

void PlasmaExtraction(benchmark::State& state) {
    PlasmaField field(32, 6.0f, {0, 1, 0, 1}, {1, 0, 1, 1});
    for (std::int64_t t = 0; t < state.range(0); ++t) field.tick();
    for (auto _ : state) {
        field.polygonize();
        benchmark::DoNotOptimize(field.mesh.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(field.mesh.triangles.size());
}
// Ticks 90 and 270: the highest and the lowest threshold, the fewest and the
// most triangles.
BENCHMARK(PlasmaExtraction)->Arg(90)->Arg(270)->Unit(benchmark::kMillisecond);

/// The surface a smooth picture extracts between two ticks (α 1/2): the
/// samples and threshold blended, then extracted beside the grid's own.
template <class Field>
void BlendedExtraction(benchmark::State& state, Field& field) {
    startBlending(true);
    beginBlendTick();
    field.tick();  // keeps the samples it starts from
    for (auto _ : state) {
        field.extractBlended(0.5f, nullptr);
        benchmark::DoNotOptimize(field.blendedMesh().triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(field.blendedMesh().triangles.size());
    startBlending(false);
}

void MetaballsBlendedExtraction(benchmark::State& state) {
    const auto owned = metaballsAt(kTypicalTick);
    BlendedExtraction(state, owned->field);
}
BENCHMARK(MetaballsBlendedExtraction)->Unit(benchmark::kMillisecond);

void PlasmaBlendedExtraction(benchmark::State& state) {
    PlasmaField field(32, 6.0f, {0, 1, 0, 1}, {1, 0, 1, 1});
    for (std::int64_t t = 0; t < state.range(0); ++t) field.tick();
    BlendedExtraction(state, field);
}
BENCHMARK(PlasmaBlendedExtraction)->Arg(90)->Arg(270)->Unit(benchmark::kMillisecond);

/// One whole frame of effect E from state.range(0) ticks on: clear, camera,
/// extraction, drawing, finished by glFinish. With Tick the effect ticks
/// (untimed) before every frame, so each frame extracts its surface anew, as
/// the show's frames do; without, the same picture is drawn again and again
/// from the surface already extracted: the same draw calls with every array
/// in memory, the driver's floor. Each effect is built once and ticked
/// forward, so the ticks of one benchmark must rise.
template <class E, bool Tick>
void WholeFrame(benchmark::State& state) {
    RenderWindow& window = bench::headlessWindow();
    if (!window.hasContext()) {
        state.SkipWithError("no OpenGL context (SDL offscreen driver)");
        return;
    }
    static E* effect = &bench::keepUntilClosed(std::make_unique<E>(&window));
    effect->begin();
    while (effect->tickCount < state.range(0)) effect->tick();
    window.camera.root = effect;
    window.renderFrame();  // the surface of this tick extracted once
    glFinish();
    for (auto _ : state) {
        if (Tick) {
            state.PauseTiming();
            effect->tick();
            state.ResumeTiming();
        }
        window.renderFrame();
        glFinish();
    }
    window.camera.root = nullptr;
}
BENCHMARK(WholeFrame<MetaballsEffect, true>)
    ->Name("MetaballsFrame")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrame<MetaballsEffect, false>)
    ->Name("MetaballsFrameAgain")
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrame<PlasmaEffect, true>)
    ->Name("PlasmaFrame")
    ->Arg(90)
    ->Arg(270)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrame<PlasmaEffect, false>)
    ->Name("PlasmaFrameAgain")
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace demo
