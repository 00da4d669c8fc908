/*
 * Turns the browser's callbacks into queued window events that the show takes with poll(), and
 * runs the show from animation frames. The html5 callbacks carry the WebPlatform as their user
 * pointer and either push an event themselves or call fitCanvas(), which pushes one when the size
 * has changed. createWindow() sets context, and drawableSize(), readPixels() and destroyWindow()
 * do nothing while it is 0.
 */
#include "platform/web/web_platform.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/frame_pixels.h"

extern "C" {
// platform/web/web_page.js
void demo_web_say(const char* line);
void demo_web_request_fullscreen();
void demo_web_cursor(int shown);
void demo_web_page_event(const char* name);
}

namespace demo {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* key, void* self) {
    // Escape ends the show; in browser full screen the browser takes it to
    // leave full screen, and the page never sees it (no quit).
    if (std::strcmp(key->key, "Escape") != 0) return EM_FALSE;
    WindowEvent event;
    event.kind = WindowEvent::Kind::Quit;
    static_cast<WebPlatform*>(self)->push(event);
    // True marks the key as handled, which suppresses the browser's own action for it; other keys
    // keep theirs.
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->fitCanvas();
    return EM_FALSE;
}

EM_BOOL onFullscreen(int, const EmscriptenFullscreenChangeEvent*, void* self) {
    static_cast<WebPlatform*>(self)->fitCanvas();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* change, void* self) {
    WindowEvent event;
    event.kind = change->hidden ? WindowEvent::Kind::Minimised : WindowEvent::Kind::Restored;
    static_cast<WebPlatform*>(self)->push(event);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    sayOnPage("the WebGL 2 context was lost: the show plays on unseen");
    return EM_TRUE;
}

}  // namespace

void sayOnPage(const char* line) {
    demo_web_say(("demo: " + std::string(line)).c_str());
}

WebPlatform::WebPlatform() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &onResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                             &onFullscreen);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &onVisibility);
}

WebPlatform::~WebPlatform() {
    // Frames stop first, so that none runs on a platform whose sound and context are gone.
    stopFrames();
    audio.stop();
    destroyWindow();
}

Answer WebPlatform::ask(const char*, const char*) {
    return answered;
}

bool WebPlatform::switchMode(int, int, int) {
    return true;  // full screen is the canvas over the whole screen, at its resolution
}

bool WebPlatform::createWindow(int width, int height, int, const char*, bool fullscreen,
                               int samples) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = samples > 1 ? EM_TRUE : EM_FALSE;
    // The browser may clear the drawing once it has shown it, hence readPixels() belongs in the
    // frame that drew it.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;  // software rasterisers too
    // The canvas keeps the CSS size the page gives it (800 × 600 pixels).
    (void)width;
    (void)height;
    // Zero marks the size as not yet known: fitCanvas() then sizes the buffer without pushing a
    // Resized event.
    canvasWidth = 0;
    canvasHeight = 0;
    fitCanvas();
    queue.clear();  // the first picture is due anyway
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE made =
        emscripten_webgl_create_context(kCanvas, &attributes);
    // Valid handles are above zero; a negative value is an error code.
    if (made <= 0) {
        sayOnPage("this browser gives no WebGL 2 context: the show plays unseen, with its music");
        return false;
    }
    context = made;
    emscripten_webgl_make_context_current(made);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &onContextLost);
    // antialias is a yes or no without a count, so the samples granted can only be read back once
    // the context is current.
    if (samples > 1) {
        GLint got = 0;
        glGetIntegerv(GL_SAMPLES, &got);
        if (got < samples)
            sayOnPage(("the canvas has " + std::to_string(got) + " samples per pixel, not " +
                       std::to_string(samples) + ": as many as the browser offers")
                          .c_str());
    }
    // Only a request: the change arrives later through onFullscreen, and fitCanvas() then reports
    // the new size as a Resized event.
    if (fullscreen) demo_web_request_fullscreen();
    return true;
}

void WebPlatform::fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // The buffer is in device pixels: 800 × 600 CSS pixels at a ratio of 1.25 make 1000 × 750.
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // A canvas without a size keeps its last buffer. An unchanged size must return here too, as
    // setting a canvas's size clears its drawing even when the numbers are the same.
    if (width <= 0 || height <= 0 || (width == canvasWidth && height == canvasHeight)) return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    // Has to be taken before canvasWidth is overwritten below.
    const bool first = canvasWidth == 0;
    canvasWidth = width;
    canvasHeight = height;
    if (first) return;
    WindowEvent event;
    event.kind = WindowEvent::Kind::Resized;
    event.width = width;
    event.height = height;
    push(event);
}

void WebPlatform::drawableSize(int& width, int& height) {
    // Without a context the caller's width and height stay as they were.
    if (context == 0) return;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void WebPlatform::showCursor(bool shown) {
    demo_web_cursor(shown ? 1 : 0);
}

void WebPlatform::destroyWindow() {
    if (context == 0) return;
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context));
    context = 0;
}

bool WebPlatform::poll(WindowEvent& event) {
    if (queue.empty()) return false;
    event = queue.front();
    queue.pop_front();
    return true;
}

// The timeout is ignored, so false means that nothing is queued now, not that the time has passed.
bool WebPlatform::wait(WindowEvent& event, std::uint32_t) {
    return poll(event);
}

std::uint32_t WebPlatform::milliseconds() {
    // Whole milliseconds since the page's start, wrapping at 2^32 as the tick driver expects.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

void WebPlatform::pageEvent(const char* name) {
    demo_web_page_event(name);
}

// The main loop carries a single pointer; it is the platform, which holds the caller's callback
// and its user pointer.
void WebPlatform::frame(void* self) {
    auto* platform = static_cast<WebPlatform*>(self);
    if (platform->frameCallback != nullptr) platform->frameCallback(platform->frameUser);
}

void WebPlatform::runFrames(void (*callback)(void*), void* user) {
    // Emscripten runs one main loop at a time, so an earlier one is cancelled before the next is
    // set.
    stopFrames();
    frameCallback = callback;
    frameUser = user;
    emscripten_set_main_loop_arg(&WebPlatform::frame, this, 0, EM_FALSE);  // requestAnimationFrame
}

void WebPlatform::stopFrames() {
    // frameCallback also marks that a loop is set, so stopping twice, or before any runFrames(),
    // cancels nothing.
    if (frameCallback == nullptr) return;
    emscripten_cancel_main_loop();
    frameCallback = nullptr;
}

bool WebPlatform::readPixels(int width, int height, std::uint8_t* rgba) {
    if (context == 0 || width <= 0 || height <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows without padding, to match rowBytes, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    copyRowsTopDown(bottomUp.data(), width, height, rgba);
    return true;
}

}  // namespace demo
