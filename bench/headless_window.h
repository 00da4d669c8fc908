#pragma once
// The benchmarks' one 800 × 600 window with a GL context, on SDL's offscreen
// driver (Mesa llvmpipe, no display needed), and the effects benchmarks build
// once per process; created on first use and freed by the benchmarks' main
// (bench_main.cpp) after the last benchmark, the effects before the window.
// llvmpipe renders with two threads unless LP_NUM_THREADS says otherwise:
// frame times are measured on two.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "render/render_window.h"
#include "scenes/scene.h"

namespace demo::bench {

struct Headless {
    Headless();
    SdlPlatform platform;
    RenderWindow window;
    std::vector<std::unique_ptr<Scene>> built;  // freed first
};

/// The shared window and its keepings; made on first use.
Headless& headless();
/// Frees what headless() made; the next call makes it again.
void closeHeadless();

inline RenderWindow& headlessWindow() {
    return headless().window;
}

/// Keeps scene until closeHeadless() and returns it.
template <class S>
S& keepUntilClosed(std::unique_ptr<S> scene) {
    S& kept = *scene;
    headless().built.push_back(std::move(scene));
    return kept;
}

/// Effect E on the shared window, begun and run stepped to tick kTicks,
/// built once per process for each E and kTicks; begun again at every call,
/// as another benchmark may have set the camera since.
template <class E, std::uint32_t kTicks>
E& effectAt() {
    static E* effect = [] {
        E& built = keepUntilClosed(std::make_unique<E>(&headlessWindow()));
        built.begin();
        for (std::uint32_t i = 0; i < kTicks; ++i) built.tick();
        return &built;
    }();
    effect->begin();
    return *effect;
}

}  // namespace demo::bench
