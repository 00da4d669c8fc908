/*
 * Makes one offscreen window on first use and draws single frames into it, blocking until the GL
 * has finished each.
 */
#include "bench/bench_window.h"

#include <GL/gl.h>

#include <cstdlib>

#include "shell/sdl_platform.h"

namespace demo::bench {

RenderWindow& benchWindow() {
    static RenderWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        static SdlPlatform platform;  // lives until the process ends
        return new RenderWindow(&platform, 800, 600, 32, false, "demo",
                                Color4{0.0f, 0.0f, 0.0f, 1.0f});
    }();
    return *window;
}

bool drawFinishedFrame(Renderable& root) {
    RenderWindow& window = benchWindow();
    if (!window.hasContext()) return false;
    window.camera.root = &root;
    window.renderFrame();
    glFinish();
    // The caller owns root and may destroy it after this call, so the window must not keep its
    // address.
    window.camera.root = nullptr;
    return true;
}

}  // namespace demo::bench
