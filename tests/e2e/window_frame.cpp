// window-frame [--size WxH] [--aa N] [--deep] TICK SHOT.png: the show's picture after
// TICK ticks, drawn in the demo's window titled "demo" exactly as the demo
// draws a frame (RenderWindow::drawFrame: drawn, then swapped onto the
// screen), the show built and ticked as demo-capture --frame tick:TICK
// builds and ticks it. Writes a screenshot of the window's client area as
// SHOT.png and prints what the frame was drawn into: "depth D samples S"
// (its depth bits and sample buffers). The window opens at 800 × 600 with
// --aa N samples per pixel (default 1), as the demo's; with --size it first
// shows one empty frame, is then resized to W × H and takes the Resized event
// as the demo does. --deep opens it with the visual SDL would choose by
// itself, the deepest depth buffer (tests/e2e/deep_visual.h), as on a machine
// without a 16-bit visual. Exit code 1 without a window or a screenshot.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture/output/image.h"
#include "platform/sdl/sdl_platform.h"
#include "render/gl_driver.h"
#include "render/render_window.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"
#include "tests/e2e/current_window.h"
#include "tests/e2e/deep_visual.h"

namespace {

/// Draws the scene and notes what the frame is drawn into.
class FramebufferProbe : public demo::Renderable {
  public:
    explicit FramebufferProbe(demo::Renderable* scene) : scene(scene) {}
    void render() override {
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        scene->render();
    }
    demo::Renderable* scene;
    GLint depthBits = -1;
    GLint sampleBuffers = -1;
};

/// Waits for the Resized event of width × height and hands it to window.
bool takeResize(demo::SdlPlatform& platform, demo::RenderWindow& window, int width, int height) {
    for (int waited = 0; waited < 30; ++waited) {
        demo::WindowEvent event;
        while (platform.wait(event, 1000)) {
            window.handleEvent(event);
            if (event.kind == demo::WindowEvent::Kind::Resized && event.width == width &&
                event.height == height)
                return true;
        }
    }
    return false;
}

int usage() {
    std::fputs("usage: window-frame [--size WxH] [--aa N] [--deep] TICK SHOT.png\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 800;
    int height = 600;
    int samples = 1;
    bool resized = false;
    int at = 1;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        const std::string option = argv[at];
        if (option == "--deep") {
            const std::string visual = demo::testing::deepestGlxVisual();
            if (visual.empty()) {
                std::fputs("window-frame: no GLX visual to open the window with\n", stderr);
                return 1;
            }
            setenv("SDL_VIDEO_X11_WINDOW_VISUALID", visual.c_str(), 1);
        } else if (at + 1 == argc) {
            return usage();
        } else if (option == "--size" && std::sscanf(argv[++at], "%dx%d", &width, &height) == 2) {
            resized = true;
        } else if (option == "--aa") {
            samples = std::atoi(argv[++at]);
        } else {
            return usage();
        }
    }
    if (argc - at != 2) return usage();
    const auto tick = static_cast<std::uint32_t>(std::strtoul(argv[at], nullptr, 10));
    const char* shotPath = argv[at + 1];

    demo::SdlPlatform platform;
    demo::RenderWindow window(&platform, 800, 600, 32, false, "demo", demo::Color4{0, 0, 0, 1},
                              samples);
    if (!window.hasContext()) return 1;
    if (resized) {
        window.drawFrame();
        demo::testing::resizeCurrentWindow(width, height);
        if (!takeResize(platform, window, width, height)) {
            std::fprintf(stderr, "window-frame: no Resized event of %dx%d\n", width, height);
            return 1;
        }
    }
    demo::Image shot;
    std::string why;
    bool taken = false;
    GLint depthBits = -1;
    GLint sampleBuffers = -1;
    {
        demo::Show show(window);
        demo::TickDriver driver(nullptr, nullptr);
        driver.start(window, &show.playlist, nullptr, 0);
        driver.catchUp(tick * demo::kTickMs);
        FramebufferProbe probe(window.camera.root);
        window.camera.root = &probe;
        window.drawFrame();
        depthBits = probe.depthBits;
        sampleBuffers = probe.sampleBuffers;
        demo::finishDrawing();
        taken = demo::testing::screenshotCurrentWindow(shot, why);
        driver.finish();
        window.camera.root = nullptr;  // the show goes first
    }
    if (!taken) {
        std::fprintf(stderr, "window-frame: no screenshot: %s\n", why.c_str());
        return 1;
    }
    if (!demo::writePng(shot, shotPath, why)) {
        std::fprintf(stderr, "window-frame: cannot write %s: %s\n", shotPath, why.c_str());
        return 1;
    }
    std::printf("depth %d samples %d\n", depthBits, sampleBuffers);
    return 0;
}
