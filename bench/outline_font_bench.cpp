// Start-up cost of the show's 3D text in a headless GL context (SDL offscreen
// driver, Mesa llvmpipe): the first build of the show's 56 fonts in the
// process (fontconfig, FreeType, tessellation, the face's shared lists, 56 × 256
// font lists), and its parts on their own.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/headless_window.h"
#include "platform/outline_glyphs.h"
#include "render/gl1/gl1_device.h"
#include "render/outline_font.h"

namespace demo {
namespace {

constexpr int kShowFonts = 56;  // OutlineFonts the six effects build

RenderWindow& window() {
    return bench::headlessWindow();
}

void buildShowFonts(benchmark::State& state) {
    std::vector<std::unique_ptr<OutlineFont>> fonts;
    for (int i = 0; i < kShowFonts; ++i)
        fonts.push_back(std::make_unique<OutlineFont>(&window(), "Arial", Color4{1, 1, 1, 1}, "A"));
    glFinish();
    state.PauseTiming();
    if (fonts.front()->glyphMetrics['A'].gmfCellIncX == 0.0f) state.SkipWithError("no glyphs");
    fonts.clear();  // their lists go with them, untimed
    state.ResumeTiming();
}

// Must stay the first benchmark: only the process's first build pays for the face.
void BM_ShowFontsFirstBuild(benchmark::State& state) {
    if (!window().hasContext()) return state.SkipWithError("no GL context");
    for (auto _ : state) buildShowFonts(state);
}
BENCHMARK(BM_ShowFontsFirstBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShowFontsLaterBuild(benchmark::State& state) {
    if (!window().hasContext()) return state.SkipWithError("no GL context");
    for (auto _ : state) buildShowFonts(state);
}
BENCHMARK(BM_ShowFontsLaterBuild)->Unit(benchmark::kMillisecond);

void BM_TessellateFace(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<OutlineFace> face = loadOutlineFace("Arial");
        if (face == nullptr) return state.SkipWithError("no face for \"Arial\"");
        triangles = 0;
        for (const GlyphShape& g : face->glyphs) triangles += g.indices.size() / 3;
        benchmark::DoNotOptimize(face.get());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TessellateFace)->Unit(benchmark::kMillisecond);

void BM_CompileFaceLists(benchmark::State& state) {
    if (!window().hasContext()) return state.SkipWithError("no GL context");
    std::unique_ptr<OutlineFace> face = loadOutlineFace("Arial");
    if (face == nullptr) return state.SkipWithError("no face for \"Arial\"");
    for (auto _ : state) {
        const unsigned base = compileGlyphSolids(*face);
        glFinish();
        state.PauseTiming();
        glDeleteLists(base, kGlyphCount);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompileFaceLists)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace demo
