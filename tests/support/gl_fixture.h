#pragma once
// A real OpenGL context without a window (SDL's offscreen driver over Mesa's
// llvmpipe on Linux, a WGL memory bitmap on Windows), shared by every test of
// the process, with helpers to draw a frame and read its pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "capture/output/image.h"
#ifdef _WIN32
#include "platform/win32/bitmap_display.h"
#else
#include "platform/sdl/sdl_platform.h"
#endif
#include "render/render_window.h"
#include "scenes/scene.h"

namespace demo::testing {

/// The backend's display without a window, and its frame read-back.
#ifdef _WIN32
using HeadlessDisplay = BitmapDisplay;
#else
using HeadlessDisplay = SdlPlatform;
#endif

class GlContext {
  public:
    /// The process-wide 800 × 600 window; created on first use, closed
    /// after the last test.
    static GlContext& shared();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    /// True once shared() has made the window. Tests that open a window of
    /// their own need a process without it (ctest runs each test alone).
    static bool created();

    RenderWindow& window() { return *window_; }
    HeadlessDisplay& platform() { return platform_; }
    bool ready() const { return window_->hasContext(); }
    /// Frames swapped onto the window so far.
    int swaps() const { return display_.swaps; }

    /// Renders one frame of the window's camera and reads it back.
    Image renderFrame();

    /// Begins scene, runs ticks ticks, renders one frame with scene as the
    /// camera root and reads it back.
    Image renderSceneAt(Scene& scene, std::uint32_t ticks);

  private:
    /// The platform's display, counting the buffer swaps.
    struct SwapCountingDisplay : Display {
        explicit SwapCountingDisplay(Display& inner) : inner(inner) {}
        bool switchMode(int w, int h, int bits) override { return inner.switchMode(w, h, bits); }
        bool createWindow(int w, int h, int bits, const char* title, bool full,
                          int samples) override {
            return inner.createWindow(w, h, bits, title, full, samples);
        }
        void drawableSize(int& w, int& h) override { inner.drawableSize(w, h); }
        void swapBuffers() override {
            ++swaps;
            inner.swapBuffers();
        }
        GlLookup glLookup() override { return inner.glLookup(); }
        void showCursor(bool shown) override { inner.showCursor(shown); }
        void disableScreenSaver() override { inner.disableScreenSaver(); }
        void destroyWindow() override { inner.destroyWindow(); }
        Display& inner;
        int swaps = 0;
    };

    GlContext();
    HeadlessDisplay platform_;
    SwapCountingDisplay display_{platform_};
    RenderWindow* window_;
};

/// Writes image as DEMO_TEST_OUTPUT_DIR/name.png for a person to look at.
void savePicture(const Image& image, const std::string& name);

/// A test fixture that needs the shared GL context.
class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
    GlContext& gl() { return GlContext::shared(); }
};

}  // namespace demo::testing
