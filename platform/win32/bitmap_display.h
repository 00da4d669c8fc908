#pragma once
// A display without a window: a WGL context drawing into a 32-bit DIB section
// in memory (PFD_DRAW_TO_BITMAP, single-buffered; under Wine this is Mesa's
// OSMesa). For tests and frame capture with no screen. Its swap only
// finishes the frame; the pixels are read back with readPixels.
#include <cstdint>

#include "platform/platform.h"

struct HDC__;
struct HGLRC__;
struct HBITMAP__;

namespace demo {

class BitmapDisplay : public Display {
  public:
    BitmapDisplay() = default;
    ~BitmapDisplay() override { destroyWindow(); }
    BitmapDisplay(const BitmapDisplay&) = delete;
    BitmapDisplay& operator=(const BitmapDisplay&) = delete;

    /// No mode to switch: a bitmap has the size asked for in any case.
    bool switchMode(int, int, int) override { return true; }
    /// A width × height bitmap with a current context; full screen is the
    /// same, and it has one sample per pixel whatever samples asks.
    bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                      int samples) override;
    void drawableSize(int& width, int& height) override;
    void swapBuffers() override;
    void showCursor(bool) override {}
    void disableScreenSaver() override {}
    void destroyWindow() override;

    /// Reads the finished frame as top-down RGBA rows (width × height × 4 bytes).
    bool readPixels(int width, int height, std::uint8_t* rgba);

  private:
    int width = 0;   // pixels
    int height = 0;  // pixels
    HDC__* deviceContext = nullptr;
    HBITMAP__* bitmap = nullptr;
    void* previousBitmap = nullptr;
    HGLRC__* glContext = nullptr;
};

}  // namespace demo
