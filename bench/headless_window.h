#pragma once
// The benchmarks' one 800 × 600 window with a GL context, on SDL's offscreen
// driver (Mesa llvmpipe, no display needed); created on first use and kept
// until the process ends. llvmpipe renders with two threads unless
// LP_NUM_THREADS says otherwise: frame times are measured on two.
#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "shell/render_window.h"

namespace demo::bench {

inline RenderWindow& headlessWindow() {
    static SdlPlatform* platform = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        return new SdlPlatform();
    }();
    static RenderWindow* window =
        new RenderWindow(platform, 800, 600, 32, false, "demo", Color4{0, 0, 0, 1});
    return *window;
}

}  // namespace demo::bench
