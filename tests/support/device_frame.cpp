/*
 * Renders a drawing in a temporary window and returns its pixels with the device state around the
 * last frame. Setup runs once, then each frame reaches the drawing through a root attached to the
 * camera.
 */
#include "tests/support/device_frame.h"

#include <GL/gl.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "render/gl_driver.h"

namespace demo::testing {

namespace {

/// A root that hands the device to a drawing.
class DrawingRoot : public Renderable {
  public:
    explicit DrawingRoot(const FrameDrawing& draw) : draw(draw) {}
    void render() override { draw(currentDevice()); }
    const FrameDrawing& draw;
};

}  // namespace

DeviceFrame drawFrameWith(GlContextKind kind, int width, int height, const FrameSetup& setup,
                          const FrameDrawing& draw, int frames) {
    // Overwrite flag 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DeviceFrame frame;
    SdlPlatform platform(SdlPlatform::Host::Tool);
    RenderWindow window(&platform, width, height, 32, false, "demo", Color4{0, 0, 0, 1}, 1, kind);
    if (!window.hasContext()) return frame;
    frame.opened = true;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    frame.version = version != nullptr ? version : "";
    frame.esContext = frame.version.rfind("OpenGL ES", 0) == 0;
    if (setup) setup(window);
    DrawingRoot root(draw);
    window.camera.root = &root;
    for (int i = 0; i < frames; ++i) {
        // Overwritten on each pass: with frames = 3 it ends as the state before the third.
        frame.before = window.device().carriedState();
        window.renderFrame();
    }
    frame.after = window.device().carriedState();
    finishDrawing();
    frame.image.width = width;
    frame.image.height = height;
    frame.image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    platform.readPixels(width, height, frame.image.rgba.data());
    // root is destroyed before window, so the camera must not keep pointing at it.
    window.camera.root = nullptr;
    return frame;
}

}  // namespace demo::testing
