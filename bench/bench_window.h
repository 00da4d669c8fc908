#pragma once
// The headless 800 × 600 window the frame benchmarks draw into: SDL's
// offscreen driver over Mesa's llvmpipe, two rendering threads unless the
// environment asks otherwise (LP_NUM_THREADS).
#include "scenes/renderable.h"
#include "shell/render_window.h"

namespace demo::bench {

/// The process-wide window; created on first use. Null camera root.
RenderWindow& benchWindow();

/// Draws one whole frame of the window's camera with root and waits for
/// the GL to finish it. False when there is no GL context.
bool drawFinishedFrame(Renderable& root);

}  // namespace demo::bench
