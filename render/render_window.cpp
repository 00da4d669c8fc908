/*
 * Opens the window with its context and device, then draws frames through them. The constructor
 * sets contextReady only once the display has given a window; until then resize(), drawFrame() and
 * renderFrame() return at once. drawFrame() wraps renderFrame(): it picks the framebuffer first,
 * then copies an offscreen picture back and swaps.
 */
#include "render/render_window.h"

#include <cstdio>

#include "base/frame_sections.h"

namespace demo {

RenderWindow::RenderWindow(Display* display, int width, int height, int bits, bool fullscreen,
                           const std::string& title, const Color4& clearColour, int samples,
                           GlContextKind renderer)
    : fullscreen(fullscreen), clearColour(clearColour), display(display), renderer(renderer) {
    if (display == nullptr) return;
    // A failure here or in the next two steps returns with device_ still null, so device() falls
    // back to noDevice().
    if (!canMakeDevice(renderer) || !display->chooseContext(renderer)) return;
    if (fullscreen && !display->switchMode(width, height, bits)) return;
    if (!display->createWindow(width, height, bits, title.c_str(), fullscreen, samples)) return;
    // Set before the resize() below, which does nothing while this is false.
    contextReady = true;
    device_ = makeDevice(renderer);
    makeCurrent(device_.get());
    if (fullscreen) display->showCursor(false);
    display->disableScreenSaver();
    int drawableWidth = width;
    int drawableHeight = height;
    display->drawableSize(drawableWidth, drawableHeight);
    resize(drawableWidth, drawableHeight);
    device_->setStartState();
}

RenderWindow::~RenderWindow() {
    framebuffer.reset();  // while the context is there
    // device_ is freed only after this body, so it must stop being current here; a device of
    // another window stays current.
    if (&currentDevice() == device_.get()) makeCurrent(nullptr);
    if (display == nullptr) return;
    display->destroyWindow();
    if (fullscreen) display->showCursor(true);
}

void RenderWindow::resize(int width, int height) {
    if (!contextReady) return;
    if (width < 0) width = 0;
    // A height of 0 becomes 1, so the projection never gets a zero height to divide by.
    if (height <= 0) height = 1;
    viewWidth = width;
    viewHeight = height;
    device_->setProjection(width, height, 45.0, static_cast<double>(0.01f), 100.0);
}

void RenderWindow::handleEvent(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEvent::Kind::Minimised: active = false; break;
        case WindowEvent::Kind::Restored: active = true; break;
        case WindowEvent::Kind::Resized: resize(event.width, event.height); break;
        case WindowEvent::Kind::Quit:
        case WindowEvent::Kind::Exposed:  // the driver draws the picture again
        case WindowEvent::Kind::Other: break;
    }
}

void RenderWindow::drawFrame() {
    if (!contextReady) return;
    // The OpenGL ES 3 device is compared with the capture within a tolerance,
    // not byte for byte: it draws straight.
    if (framebuffer == nullptr && renderer == GlContextKind::Gl1)
        framebuffer = std::make_unique<WindowFramebuffer>(display->glLookup());
    int width = viewWidth;
    int height = viewHeight;
    // Asked at every frame, so the offscreen target follows the drawable's size.
    display->drawableSize(width, height);
    const bool offscreen = framebuffer != nullptr && framebuffer->bind(width, height);
    if (framebuffer != nullptr && !framebuffer->problem.empty()) {
        std::fprintf(stderr, "demo: %s\n", framebuffer->problem.c_str());
        // Cleared once printed, or the same line would come out at every frame.
        framebuffer->problem.clear();
    }
    renderFrame();
    if (offscreen) {
        const FrameSectionScope drawing(FrameSection::Drawing);  // the driver's copy
        // Must precede the swap, as it fills the back buffer that the swap shows.
        framebuffer->present();
    }
    display->swapBuffers();
}

void RenderWindow::renderFrame() {
    if (!contextReady) return;
    Device& device = *device_;
    makeCurrent(&device);
    const CarriedState before = device.carriedState();
    {
        const FrameSectionScope drawing(FrameSection::Drawing);
        device.clear(clearColour);
    }
    device.beginView();
    camera.apply();
    device.endView();
    carriedStateChanged = device.carriedState() != before;
}

}  // namespace demo
