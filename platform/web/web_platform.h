#pragma once
// The window-system services in a web browser, over Emscripten's html5 API
// and the page's own script (platform/web/web_page.js): the canvas #canvas
// with a WebGL 2 context, 800 × 600 CSS pixels (the screen in full screen)
// times devicePixelRatio; key, resize, full-screen and visibility events;
// emscripten_get_now() as the clock; the music through Web Audio
// (web_audio.h). The start-up question is two buttons on the page: their
// click is the answer, given before the show starts (answer()). The browser
// drives the loop: runFrames calls back once an animation frame. Every
// failure is one line on the page and in the console; the show goes on
// without the service.
#include <cstdint>
#include <deque>

#include "platform/platform.h"
#include "platform/web/web_audio.h"

namespace demo {

class WebPlatform : public QuestionBox, public Display, public EventSource, public Clock {
  public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Platform platform() { return {this, this, this, this, &audio}; }

    /// The page's buttons: Full screen (true) or Window (false).
    void answer(bool fullscreen) { answered = fullscreen ? Answer::Yes : Answer::No; }
    /// The answer the page gave; NotAsked before any click.
    Answer ask(const char* caption, const char* text) override;

    bool switchMode(int width, int height, int bits) override;
    bool chooseContext(GlContextKind kind) override { return kind == GlContextKind::Gles3; }
    bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                      int samples) override;
    void drawableSize(int& width, int& height) override;
    void swapBuffers() override {}  // the browser shows the canvas when the frame returns
    void showCursor(bool shown) override;
    void disableScreenSaver() override {}
    void destroyWindow() override;

    bool poll(WindowEvent& event) override;
    /// Never waits: a browser's page cannot block (the loop returns instead).
    bool wait(WindowEvent& event, std::uint32_t timeout) override;

    std::uint32_t milliseconds() override;

    /// Calls frame(user) once each animation frame of the browser, from
    /// when this returns, until stopFrames().
    void runFrames(void (*frame)(void* user), void* user);
    void stopFrames();

    /// Tells the page's script what happened: "ready" (the question may be
    /// asked), "ended" (the show is over: offer it again).
    void pageEvent(const char* name);

    /// Reads the canvas's current drawing as top-down RGBA rows (width ×
    /// height × 4 bytes), in the frame that drew it.
    bool readPixels(int width, int height, std::uint8_t* rgba);

    /// Puts an event on the queue poll() takes from (the html5 callbacks).
    void push(const WindowEvent& event) { queue.push_back(event); }
    /// Sizes the canvas's drawing buffer to its CSS size × devicePixelRatio;
    /// a Resized event when that changed.
    void fitCanvas();

    WebAudio audio;

  private:
    Answer answered = Answer::NotAsked;
    std::intptr_t context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE; 0: none
    int canvasWidth = 0;        // drawing buffer, pixels
    int canvasHeight = 0;
    std::deque<WindowEvent> queue;
    void (*frameCallback)(void*) = nullptr;
    void* frameUser = nullptr;
    static void frame(void* self);
};

/// Says line on the page and in the console ("demo: " before it).
void sayOnPage(const char* line);

}  // namespace demo
