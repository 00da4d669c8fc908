#pragma once
// One whole frame of the benchmarks' headless window, waited for: what a
// frame costs from the first GL call to the last pixel (latency).
#include <GL/gl.h>

#include "base/renderable.h"
#include "bench/headless_window.h"

namespace demo::bench {

/// Draws one frame of the window's camera with root and waits for the GL to
/// finish it. False when there is no GL context.
inline bool drawFinishedFrame(Renderable& root) {
    RenderWindow& window = headlessWindow();
    if (!window.hasContext()) return false;
    window.camera.root = &root;
    window.renderFrame();
    glFinish();
    window.camera.root = nullptr;
    return true;
}

}  // namespace demo::bench
